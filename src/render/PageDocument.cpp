/*
 * Assembles the HTML document the view shows around a generated body fragment: a head with a base
 * address at the program folder, inline answer scripts and, for practice pages, a style sheet,
 * then the body. All line breaks are made CR LF. The scripts are built from string pieces joined
 * without separators, so each piece carries its own punctuation. The exam form differs only in
 * also recording the user's answer.
 */
#include "render/PageDocument.h"

#include <QDir>

#include <initializer_list>

namespace orlendo {

namespace {

// Concatenates the pieces decoded as UTF-8 with nothing between them, so the result is one line.
QString joined(std::initializer_list<const char*> pieces) {
    QString text;
    for (const char* piece : pieces)
        text += QString::fromUtf8(piece);
    return text;
}

// Exam pages keep the user's answer next to the verdict.
const char* const kRecordUserAnswer =
    "     document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);";

// Toggles the clicked button's caption between 显示答案 and 隐藏答案 and shows or hides the element whose
// id is msg to match.
QString showAnswerScript() {
    return joined({"function showAnswer(object,msg)", "{", "\tvar name ;", "\tname = object.value;",
                   "\tif (name == \"显示答案\")", "\t{", "\t\tobject.value = \"隐藏答案\";",
                   "\t\tdocument.getElementById(msg).style.display='';", "\t}", "\telse", "\t{",
                   "\t\tobject.value = \"显示答案\";", "\t\tdocument.getElementById(msg).style.display='",
                   "none", "';", " }", "}"});
}

// Toggles the clicked button's caption between 收藏本题 and 取消收藏.
QString scbtScript() {
    return joined({"function scbt(object)", "{", "var name ;", "\tname = object.value;", " msg = object.id ;",
                   "\tif (name == \"收藏本题\")", "\t{", "\t\tobject.value = \"取消收藏\";", "\t}", "\telse",
                   "\t{", "\t\tobject.value = \"收藏本题\";", " }", "}"});
}

// The question id is the part after the first underscore of the control's name: name answer_57
// gives problemId 57.
QString answerDeclarations() {
    return joined({"  var arrayTemp= obj.name.split(\"_\");     ", "  var problemId = arrayTemp[1];     ",
                   "  var client_answer;        ", "  var right_answer;\t         "});
}

// Compares with the value attribute of answer_result_<id> and writes right or error into
// result_<id>; an undefined client answer always counts as error.
QString answerComparison() {
    return joined(
        {"     right_answer = document.getElementById(\"answer_result_\" + "
         "problemId).getAttribute(\"value\") ;",
         "     if (client_answer===right_answer && typeof(client_answer) != \"undefined\")",
         "        {document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}",
         "     else",
         "        {document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}"});
}

// Exam pages record the answer into useranswer_<id> before the function's closing brace.
QString answerEnd(PageKind kind) {
    return (kind == PageKind::Exam ? QString::fromUtf8(kRecordUserAnswer) : QString()) +
           QStringLiteral("}   ");
}

QString selectAnswerScript(PageKind kind) {
    return QStringLiteral("function selectAnswer(obj){    ") + answerDeclarations() +
           QStringLiteral("     client_answer = obj.value;              ") + answerComparison() +
           answerEnd(kind);
}

// Ticked boxes named answer_<id> are joined in page order, then their characters are sorted, so
// ticking C then A gives AC, in letter order like a stored answer.
QString selectCheckboxAnswerScript(PageKind kind) {
    const QString collectTicked =
        joined({"var str=document.getElementsByName(\"answer_\"+problemId);", "var objarray=str.length;",
                "var chestr=\"\";", "for (i=0;i<objarray;i++)", "{", "  if(str[i].checked == true)", "  {",
                "   chestr+=str[i].value;", "  }", "}", "var strtemp = chestr.split(\"\"); ",
                "strtemp.sort();", "client_answer = strtemp.join(\"\");"});
    return QStringLiteral("function selectCheckboxAnswer(obj){    ") + answerDeclarations() + collectTicked +
           answerComparison() + answerEnd(kind);
}

// Unlike the other handlers, the question id comes from the drop-down's id, not its name.
QString bRadioSelectScript(PageKind kind) {
    const QString body = joined(
        {"function B_radio_select(obj){  ", "          var arrayTemp = obj.id.split(\"_\"); ",
         "          var problemId = arrayTemp[1];        ",
         "  var client_answer = obj.value;                 ",
         "  var right_answer = document.getElementById(\"answer_result_\" + "
         "problemId).getAttribute(\"value\");",
         "          if (client_answer === right_answer && typeof(client_answer) != \"undefined\") {",
         "              document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"right\");",
         "          } else {",
         "              document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"error\");",
         "          }"});
    return body + (kind == PageKind::Exam ? QString::fromUtf8(kRecordUserAnswer) : QString()) +
           QStringLiteral("}");
}

// Only practice heads include this sheet (see pageHead).
QString styleSheet() {
    return joined({"<style>",
                   ".button{ width:85px; height:26px; line-height:23px; color:#FFFFFF; "
                   "background-color:#21AFF3;  border: 1px solid #0F99DB; cursor:pointer;}",
                   ".button:hover{background-color:#4EBFF5;  border: 1px solid #0F99DB; }",
                   ".wk{background-color:#FFFFFF; padding:10px; border: 1px solid #92B4CF; "
                   "margin-bottom:10px;overflow:hidden; }",
                   ".wk:hover{ background-color:#CCE7F5;}", "</style>"});
}

} // namespace

QString pageScripts(PageKind kind) {
    return showAnswerScript() + scbtScript() + selectAnswerScript(kind) + selectCheckboxAnswerScript(kind) +
           bRadioSelectScript(kind);
}

QString pageBaseHref(const QString& programFolder) {
    QString folder = QDir::toNativeSeparators(programFolder);
    const QChar separator = QDir::separator();
    if (!folder.endsWith(separator))
        folder += separator;
    // "file:///" already carries the root slash of an absolute path.
    if (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    QString escaped;
    escaped.reserve(folder.size());
    // Each character is escaped on its own, so a % already in the folder becomes %25 and is never
    // read as an escape, while # and ? would otherwise start a fragment or a query.
    for (const QChar c : folder) {
        switch (c.unicode()) {
        case '%':
            escaped += QStringLiteral("%25");
            break;
        case '#':
            escaped += QStringLiteral("%23");
            break;
        case '?':
            escaped += QStringLiteral("%3F");
            break;
        case '&':
            escaped += QStringLiteral("%26");
            break;
        case '"':
            escaped += QStringLiteral("%22");
            break;
        default:
            escaped += c;
        }
    }
    return QStringLiteral("file:///") + escaped;
}

QString pageHead(PageKind kind, const QString& programFolder) {
    QString head =
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><base href=\"") +
        pageBaseHref(programFolder) +
        joined({"\">", "<html xmlns=\"http://www.w3.org/1999/xhtml\">", "<head>",
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />",
                "<title>无标题文档</title>", "<script>"}) +
        pageScripts(kind) + QStringLiteral("</script>");
    // The style sheet follows the script inside the head; exam heads carry none.
    if (kind == PageKind::Practice)
        head += styleSheet();
    return head + QStringLiteral("</head>");
}

QString normaliseLineBreaks(const QString& text) {
    // Returning early keeps an empty text from gaining a lone CR LF.
    if (text.isEmpty())
        return text;
    // CR LF is folded first so it does not become two breaks, then lone CR. After a final LF is
    // added, each LF becomes CR LF. Example: a CRLF b CR c gives a, b and c, each ended by CR LF.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!lines.endsWith(QLatin1Char('\n')))
        lines += QLatin1Char('\n');
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString pageDocument(const QString& fragment, PageKind kind, const QString& programFolder) {
    // Normalising the whole text also turns line breaks inside the fragment into CR LF.
    return normaliseLineBreaks(
        pageHead(kind, programFolder) +
        QStringLiteral(
            "<html><body onselectstart=\"return false\" onselect=\"document.selection.empty()\">") +
        fragment + QStringLiteral("</body></html>"));
}

} // namespace orlendo
