/*
 * Reads and writes an element's value attribute in the page's main JavaScript world. Element ids
 * and values enter the scripts as JSON-escaped string literals. A read hands its result to the
 * engine's callback, which forwards it to the continuation through the event loop of `context`,
 * and does nothing if `context` is gone. A view that has been destroyed turns both calls into
 * no-ops.
 */
#include "practice/PageValues.h"

#include "render/HtmlView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace orlendo {

namespace {

// A JavaScript string literal holding the text.
QString jsString(const QString& text) {
    // A one-element JSON array is written and its brackets stripped, leaving a quoted, escaped
    // literal: a"b gives ["a\"b"], then "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

PageValues::PageValues(HtmlView* view) : m_view(view) {}

void PageValues::read(const QString& elementId, QObject* context,
                      std::function<void(const QString&)> then) const {
    // With no view, `then` is never called.
    if (!m_view)
        return;
    const QString script =
        QStringLiteral("(function (e) { return e === null ? null : e.getAttribute('value'); })"
                       "(document.getElementById(%1))")
            .arg(jsString(elementId));
    // Tracks `context` so a continuation never runs after its receiver was destroyed.
    QPointer<QObject> receiver(context);
    m_view->engineView()->page()->runJavaScript(
        script, QWebEngineScript::MainWorld, [receiver, then = std::move(then)](const QVariant& result) {
            if (!receiver)
                return;
            // The script returns JS null for a missing element or attribute, which arrives as a
            // null variant and becomes a null text.
            const QString value = result.isNull() ? QString() : result.toString();
            // Out of the engine's callback before the continuation may open a message box.
            QMetaObject::invokeMethod(
                receiver, [then, value] { then(value); }, Qt::QueuedConnection);
        });
}

void PageValues::write(const QString& elementId, const QString& value) const {
    if (!m_view)
        return;
    // No callback is passed; a missing element makes the script do nothing.
    m_view->engineView()->page()->runJavaScript(
        QStringLiteral("(function (e) { if (e !== null) e.setAttribute('value', %2); })"
                       "(document.getElementById(%1))")
            .arg(jsString(elementId), jsString(value)),
        QWebEngineScript::MainWorld);
}

} // namespace orlendo
