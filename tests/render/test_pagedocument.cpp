/*
 * Checks, character for character, the text that pageHead and pageDocument build for practice and
 * exam pages, how pageDocument and normaliseLineBreaks turn line breaks into CRLF, and how
 * pageBaseHref turns a folder into the base address. The expected heads are assembled from the
 * literal script and style pieces in the anonymous namespace, in the same order the page must hold
 * them. Each check is data-driven: a _data slot fills the table, and QFETCH reads one row per run.
 * No window is needed, so the test runs with QTEST_GUILESS_MAIN.
 */
#include "render/PageDocument.h"

#include <QTest>

using namespace orlendo;

// Registers PageKind with the meta-type system, which QTest::addColumn<PageKind> and QFETCH need
// to store the enum in a test table.
Q_DECLARE_METATYPE(orlendo::PageKind)

namespace {

// Written out from the piece tables of the page head; \t is one TAB.
const char* const kHeadStart =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><base href=\"file:///opt/orlendo/\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" "
    "/><title>无标题文档</title><script>";

// Page script that swaps the button's label between two fixed texts and shows or hides the element
// whose id is msg. It sets display to '' when the first label was showing and to 'none' otherwise,
// so the answer block's visibility follows the label.
const char* const kShowAnswer =
    "function showAnswer(object,msg){\tvar name ;\tname = object.value;\tif (name == "
    "\"显示答案\")\t{\t\tobject.value "
    "= \"隐藏答案\";\t\tdocument.getElementById(msg).style.display='';\t}\telse\t{\t\tobject.value = "
    "\"显示答案\";\t\tdocument.getElementById(msg).style.display='none'; }}";

// Page script that swaps the button's label between two fixed texts. It changes nothing else on
// the page.
const char* const kScbt = "function scbt(object){var name ;\tname = object.value; msg = object.id ;\tif "
                          "(name == \"收藏本题\")\t{\t\t"
                          "object.value = \"取消收藏\";\t}\telse\t{\t\tobject.value = \"收藏本题\"; }}";

// Practice single-choice check: the problem id is the second "_"-separated part of the input's
// name (name "answer_101" gives "101"). The input's value is compared strictly with the value
// attribute of answer_result_<id>, and result_<id> gets "right" or "error".
const char* const kSelectAnswer =
    "function selectAnswer(obj){      var arrayTemp= obj.name.split(\"_\");       var problemId = "
    "arrayTemp[1];  "
    "     var client_answer;          var right_answer;\t              client_answer = obj.value;            "
    "  "
    "     right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\") ;   "
    "  "
    "if (client_answer===right_answer && typeof(client_answer) != \"undefined\")        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}     else        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}}   ";

// Same as the practice version, but it also writes the chosen value into useranswer_<id>, so an
// exam page keeps the user's answer.
const char* const kSelectAnswerExam =
    "function selectAnswer(obj){      var arrayTemp= obj.name.split(\"_\");       var problemId = "
    "arrayTemp[1];  "
    "     var client_answer;          var right_answer;\t              client_answer = obj.value;            "
    "  "
    "     right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\") ;   "
    "  "
    "if (client_answer===right_answer && typeof(client_answer) != \"undefined\")        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}     else        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}     "
    "document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);}   ";

// Multiple-choice check: it joins the values of every checked box named answer_<id>, splits the
// result into characters and sorts them. Ticks D, A and B therefore give "ABD" whatever the order,
// and that string is compared with answer_result_<id>.
const char* const kSelectCheckboxAnswer =
    "function selectCheckboxAnswer(obj){      var arrayTemp= obj.name.split(\"_\");       var problemId = "
    "arrayTemp[1];       var client_answer;          var right_answer;\t         "
    "var str=document.getElementsByName(\"answer_\"+problemId);var objarray=str.length;var chestr=\"\";"
    "for (i=0;i<objarray;i++){  if(str[i].checked == true)  {   chestr+=str[i].value;  }}"
    "var strtemp = chestr.split(\"\"); strtemp.sort();client_answer = strtemp.join(\"\");     "
    "right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\") ;     "
    "if (client_answer===right_answer && typeof(client_answer) != \"undefined\")        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}     else        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}}   ";

// Exam form of the multiple-choice check; the sorted string, empty when nothing is ticked, is also
// stored in useranswer_<id>.
const char* const kSelectCheckboxAnswerExam =
    "function selectCheckboxAnswer(obj){      var arrayTemp= obj.name.split(\"_\");       var problemId = "
    "arrayTemp[1];       var client_answer;          var right_answer;\t         "
    "var str=document.getElementsByName(\"answer_\"+problemId);var objarray=str.length;var chestr=\"\";"
    "for (i=0;i<objarray;i++){  if(str[i].checked == true)  {   chestr+=str[i].value;  }}"
    "var strtemp = chestr.split(\"\"); strtemp.sort();client_answer = strtemp.join(\"\");     "
    "right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\") ;     "
    "if (client_answer===right_answer && typeof(client_answer) != \"undefined\")        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}     else        "
    "{document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}     "
    "document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);}   ";

// Drop-down check: it takes the problem id from the element's id rather than its name (id
// "problem_101" gives "101"). The selected value is then compared with answer_result_<id>.
const char* const kBRadioSelect =
    "function B_radio_select(obj){            var arrayTemp = obj.id.split(\"_\");           var problemId = "
    "arrayTemp[1];          var client_answer = obj.value;                   var right_answer = "
    "document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\");          if "
    "(client_answer "
    "=== right_answer && typeof(client_answer) != \"undefined\") {              "
    "document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"right\");          } else {  "
    "    "
    "        document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"error\");          "
    "}}";

// Exam form of the drop-down check, which also stores the selected value in useranswer_<id>.
const char* const kBRadioSelectExam =
    "function B_radio_select(obj){            var arrayTemp = obj.id.split(\"_\");           var problemId = "
    "arrayTemp[1];          var client_answer = obj.value;                   var right_answer = "
    "document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\");          if "
    "(client_answer "
    "=== right_answer && typeof(client_answer) != \"undefined\") {              "
    "document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"right\");          } else {  "
    "    "
    "        document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"error\");          } "
    "    "
    "document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);}";

// Style sheet for the .button and .wk classes; only the practice head includes it.
const char* const kStyleSheet =
    "<style>.button{ width:85px; height:26px; line-height:23px; color:#FFFFFF; background-color:#21AFF3;  "
    "border: 1px solid #0F99DB; cursor:pointer;}.button:hover{background-color:#4EBFF5;  border: 1px solid "
    "#0F99DB; }.wk{background-color:#FFFFFF; padding:10px; border: 1px solid #92B4CF; "
    "margin-bottom:10px;overflow:hidden; }.wk:hover{ background-color:#CCE7F5;}</style>";

// Opening of the body that blocks text selection. pageDocument puts it directly after the head.
const char* const kBodyStart =
    "<html><body onselectstart=\"return false\" onselect=\"document.selection.empty()\">";

// The literals hold UTF-8 Chinese text, so they are decoded as UTF-8 rather than Latin-1.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Practice head: the common start, the five practice scripts, the style sheet and the closing head
// tag, with no line break anywhere.
QString expectedPracticeHead() {
    return u8(kHeadStart) + u8(kShowAnswer) + u8(kScbt) + u8(kSelectAnswer) + u8(kSelectCheckboxAnswer) +
           u8(kBRadioSelect) + QStringLiteral("</script>") + u8(kStyleSheet) + QStringLiteral("</head>");
}

// Exam head: it uses the three exam variants in place of the practice scripts and has no style
// sheet.
QString expectedExamHead() {
    return u8(kHeadStart) + u8(kShowAnswer) + u8(kScbt) + u8(kSelectAnswerExam) +
           u8(kSelectCheckboxAnswerExam) + u8(kBRadioSelectExam) + QStringLiteral("</script></head>");
}

} // namespace

class TestPageDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The row names are the loader names each kind belongs to. The folder used in the check is the
    // one already written into kHeadStart's base href.
    void headIsExact_data() {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("WBLoadHTML") << PageKind::Practice << expectedPracticeHead();
        QTest::newRow("WBLoadHTML_Answer") << PageKind::Exam << expectedExamHead();
    }
    void headIsExact() {
        QFETCH(PageKind, kind);
        QFETCH(QString, expected);
        const QString head = pageHead(kind, QStringLiteral("/opt/orlendo/"));
        QCOMPARE(head, expected);
        // The head is a single line; line breaks appear only where pageDocument adds them.
        QVERIFY(!head.contains(QLatin1Char('\n')) && !head.contains(QLatin1Char('\r')));
    }

    // Reuses the head table, since this check needs the same kind/expected columns.
    void emptyFragmentGivesHeadAndEmptyBody_data() { headIsExact_data(); }
    void emptyFragmentGivesHeadAndEmptyBody() {
        QFETCH(PageKind, kind);
        QFETCH(QString, expected);
        // With a null fragment, the body holds nothing between its opening and the closing tags.
        // The document is the only place that ends with CRLF.
        QCOMPARE(pageDocument(QString(), kind, QStringLiteral("/opt/orlendo/")),
                 expected + u8(kBodyStart) + QStringLiteral("</body></html>\r\n"));
    }

    // Each row pairs a fragment with the body text pageDocument must produce from it.
    void lineBreaksBecomeCrLf_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("body");
        QTest::newRow("LF") << "a\nb"
                            << "a\r\nb";
        QTest::newRow("CR") << "a\rb"
                            << "a\r\nb";
        QTest::newRow("CR LF stays one break") << "a\r\nb"
                                               << "a\r\nb";
        // "\n\r" is two breaks: a lone LF and then a lone CR, each becoming CRLF.
        QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                             << "a\r\n\r\nb";
        QTest::newRow("blank lines kept") << "a\n\n\nb"
                                          << "a\r\n\r\n\r\nb";
        // A trailing break stays a single CRLF; pageDocument adds no extra one after the fragment.
        QTest::newRow("break at the end") << "a\n"
                                          << "a\r\n";
    }
    void lineBreaksBecomeCrLf() {
        QFETCH(QString, fragment);
        QFETCH(QString, body);
        const QString document = pageDocument(fragment, PageKind::Practice, QStringLiteral("/opt/orlendo/"));
        QCOMPARE(document,
                 expectedPracticeHead() + u8(kBodyStart) + body + QStringLiteral("</body></html>\r\n"));
    }

    // Unlike the body conversion, normaliseLineBreaks ends every line with CRLF. "x" becomes
    // "x\r\n", a lone "\n" gives one CRLF rather than two, and empty input stays empty.
    void lineBreakNormalisation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "x"
                                  << "x\r\n";
        QTest::newRow("only a break") << "\n"
                                      << "\r\n";
        QTest::newRow("mixed") << "a\r\nb\nc\rd\r\n"
                               << "a\r\nb\r\nc\r\nd\r\n";
    }
    void lineBreakNormalisation() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(normaliseLineBreaks(text), expected);
    }

    // Rows pair a folder with its expected href. A trailing slash is added when missing, blanks
    // and Chinese are kept as they are, and '#', '%', '?', '&' and '"' are percent-encoded.
    void baseAddressIsAValidFileUrl_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("href");
        QTest::newRow("absolute path") << "/opt/orlendo/"
                                       << "file:///opt/orlendo/";
        QTest::newRow("separator added") << "/opt/orlendo"
                                         << "file:///opt/orlendo/";
        QTest::newRow("blank and Chinese kept") << "/home/李 明/题库/"
                                                << "file:///home/李 明/题库/";
        QTest::newRow("characters that would cut the address") << "/opt/C#/50%/a?b&c\"d/"
                                                               << "file:///opt/C%23/50%25/a%3Fb%26c%22d/";
    }
    void baseAddressIsAValidFileUrl() {
#ifdef Q_OS_WIN
        // The rows hold POSIX paths, which would not map to file URLs on Windows.
        QSKIP("paths of this table are POSIX paths");
#endif
        QFETCH(QString, folder);
        QFETCH(QString, href);
        QCOMPARE(pageBaseHref(folder), href);
        // The same href must appear inside the head's base tag; the exam head is used here.
        QVERIFY(pageHead(PageKind::Exam, folder).contains(QStringLiteral("<base href=\"") + href + "\">"));
        const QUrl url(href);
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        // Null fragment and query show that '#' and '?' were encoded and did not cut the address
        // into parts.
        QVERIFY(url.fragment().isNull() && url.query().isNull());
    }
};

// Builds main without a GUI application, since only strings are compared.
QTEST_GUILESS_MAIN(TestPageDocument)
#include "test_pagedocument.moc"
