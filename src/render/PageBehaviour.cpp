/*
 * Produces the scripts the HTML view runs in its pages, as text with their inputs embedded as
 * JavaScript string literals. pageBehaviourScript installs the layout and font rules and the click
 * and key handlers for a page. jumpToElementScript and pageHasAnswersScript are one-off calls
 * whose completion value is the answer. Each text placed into a script goes through jsString, so
 * quotes, backslashes and line breaks in it stay inside the literal.
 */
#include "render/PageBehaviour.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orlendo {

namespace {

// A box never shown yet counts as this high: about one question with its five options.
constexpr int kEstimatedBoxHeight = 260;

// content-visibility:auto skips layout of boxes far from view. contain-intrinsic-size "auto 260px"
// reserves 260 px for a box until it has been drawn, then keeps its last drawn size, so the scroll
// height stays close to the real one.
QString styleRules() {
    return QStringLiteral(".wk{content-visibility:auto;contain-intrinsic-size:auto %1px}"
                          "body,input,select,textarea,button{font-family:\"Microsoft YaHei\",\"微软雅黑\","
                          "\"Noto Sans CJK SC\",\"Source Han Sans SC\",\"WenQuanYi Micro Hei\",sans-serif}")
        .arg(kEstimatedBoxHeight);
}

// Serialises the text as a one-element JSON array and cuts off the brackets, leaving a quoted
// literal: the text a"b gives ["a\"b"], cut to "a\"b".
QString jsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

// The rules go in through an adopted style sheet, so the document's own style elements stay as
// they are. A click on plain text finds the text node under the pointer and walks back along the
// line to its first control. It clicks that control only when it is an enabled choice and not an
// already ticked radio button. The key handler listens on window in the capture phase, ahead of
// the control. Arrows move 40 px; Page keys move 90% of the window height, 720 px for an 800 px
// window.
QString pageBehaviourScript() {
    return QStringLiteral(R"js((function () {
  var sheet = new CSSStyleSheet();
  sheet.replaceSync(%1);
  document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);

  function isChoice(e) {
    return e.nodeType === 1 && e.tagName === 'INPUT' && (e.type === 'radio' || e.type === 'checkbox');
  }
  function isAnswerControl(e) {
    return !!e && e.nodeType === 1 && (isChoice(e) || e.tagName === 'SELECT');
  }
  function isBlock(e) {
    return e.nodeType === 1 && getComputedStyle(e).display.indexOf('inline') !== 0;
  }
  // The radio button or check box that starts the line holding `node`: walking back along the
  // line, a line break, a block or another control ends the search.
  function optionOf(node) {
    for (var n = node; n && n.nodeType !== 9;) {
      for (var prev = n.previousSibling; prev; prev = prev.previousSibling) {
        if (prev.nodeType !== 1)
          continue;
        if (prev.tagName === 'INPUT')
          return isChoice(prev) ? prev : null;
        if (prev.tagName === 'BR' || isBlock(prev) || prev.querySelector('input,select,textarea,br'))
          return null;
      }
      n = n.parentNode;
      if (!n || isBlock(n))
        return null;
    }
    return null;
  }
  function textUnder(x, y, target) {
    var caret = document.caretRangeFromPoint(x, y);
    if (!caret || caret.startContainer.nodeType !== 3 || !target.contains(caret.startContainer))
      return null;
    var range = document.createRange();
    range.selectNodeContents(caret.startContainer);
    var rects = range.getClientRects();
    for (var i = 0; i < rects.length; ++i) {
      var r = rects[i];
      if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
        return caret.startContainer;
    }
    return null;
  }
  document.addEventListener('click', function (event) {
    var target = event.target;
    if (event.button !== 0 || event.defaultPrevented || !target || target.nodeType !== 1 ||
        target.closest('input,select,textarea,button,a,label'))
      return;
    var node = textUnder(event.clientX, event.clientY, target) || (isBlock(target) ? null : target);
    var option = node ? optionOf(node) : null;
    if (!option || option.disabled || (option.type === 'radio' && option.checked))
      return;
    option.click();
  });

  var steps = { ArrowUp: -40, ArrowDown: 40, ArrowLeft: 0, ArrowRight: 0 };
  window.addEventListener('keydown', function (event) {
    var control = event.target;
    if (!isAnswerControl(control) || event.altKey || event.ctrlKey || event.metaKey)
      return;
    var page = Math.round(window.innerHeight * 0.9);
    var key = event.key;
    if (key in steps)
      window.scrollBy(0, steps[key]);
    else if (key === 'PageDown')
      window.scrollBy(0, page);
    else if (key === 'PageUp')
      window.scrollBy(0, -page);
    else if (key === 'Home')
      window.scrollTo(0, 0);
    else if (key === 'End')
      window.scrollTo(0, document.documentElement.scrollHeight);
    else
      return;
    event.preventDefault();
    event.stopPropagation();
    // The next keys go to the page itself and scroll it as they always do.
    control.blur();
  }, true);
})();)js")
        .arg(jsString(styleRules()));
}

QString jumpToElementScript(const QString& id) {
    return QStringLiteral(R"js((function (e) {
  if (e === null)
    return false;
  var jump = {};
  window.orlendoJump = jump;
  var stop = function () { if (window.orlendoJump === jump) window.orlendoJump = null; };
  ['wheel', 'keydown', 'mousedown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, stop, { once: true, capture: true });
  });
  // Frames drawn so far: boxes near the view get their real size only when a frame is drawn,
  // and a busy machine may run several timers between two frames.
  var frames = 0;
  (function count() {
    if (window.orlendoJump !== jump)
      return;
    ++frames;
    window.requestAnimationFrame(count);
  })();
  var last = null, still = 0, rounds = 0, framesAtMove = 0;
  (function settle() {
    if (window.orlendoJump !== jump)
      return;
    e.scrollIntoView(true);
    var now = [Math.round(e.getBoundingClientRect().top), window.scrollY,
               document.documentElement.scrollHeight].join();
    if (now === last) {
      ++still;
    } else {
      still = 0;
      framesAtMove = frames;
    }
    last = now;
    // Settled once nothing has moved for a quarter of a second and a few frames (boxes are laid
    // out a frame or more after they come near the view).
    if ((still < 8 || frames - framesAtMove < 3) && ++rounds < 150)
      setTimeout(settle, 30);
    else
      stop();
  })();
  return true;
})(document.getElementById(%1)))js")
        .arg(jsString(id));
}

// Returns at the first control holding an answer; text is trimmed, so spaces alone count as empty,
// and input types other than text, radio and checkbox are ignored.
QString pageHasAnswersScript() {
    return QStringLiteral(R"js((function () {
  var controls = document.querySelectorAll('input,select,textarea');
  for (var i = 0; i < controls.length; ++i) {
    var e = controls[i];
    if (e.tagName === 'SELECT') {
      if (e.selectedIndex > 0)
        return true;
    } else if (e.tagName === 'TEXTAREA') {
      if (e.value.trim() !== '')
        return true;
    } else if (e.type === 'radio' || e.type === 'checkbox') {
      if (e.checked)
        return true;
    } else if (e.type === 'text' && e.value.trim() !== '') {
      return true;
    }
  }
  return false;
})())js");
}

} // namespace orlendo
