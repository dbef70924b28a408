#pragma once

// Fixtures and expected markup of the renderer tests. The expected pieces are
// written out from the markup tables, independently of the renderers' own
// helpers, so that a changed blank or tag in a renderer fails a test.

#include "render/RenderContext.h"
#include "storage/BaseData.h"
#include "storage/Database.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QString>

namespace orlendo::test {

// A bank document whose tree is one section with one group holding
// `chapters` (JSON of chapter nodes), with the question types the fixtures use:
// configuration 11 to 16 and 41, 42 have titles, 99 has none.
inline QByteArray renderBankJson(const char* chapters) {
    return QByteArray(R"({"format": "orlendo-bank", "version": 1,
  "subjectTypes": [ {"id": 1, "title": "最佳选择题", "parent": -1}, {"id": 2, "title": "多项选择题", "parent": -1},
                    {"id": 3, "title": "综合分析选择题", "parent": -1}, {"id": 4, "title": "配伍选择题", "parent": -1},
                    {"id": 5, "title": "阅读理解", "parent": -1}, {"id": 6, "title": "简答题", "parent": -1} ],
  "typeConfigs": [ {"config": 11, "subjectType": 1}, {"config": 12, "subjectType": 2},
                   {"config": 13, "subjectType": 3}, {"config": 14, "subjectType": 4},
                   {"config": 15, "subjectType": 5}, {"config": 16, "subjectType": 6},
                   {"config": 41, "subjectType": 1}, {"config": 42, "subjectType": 3} ],
  "tree": [ {"id": 1, "title": "药学专业知识", "kind": 0, "children": [
            {"id": 10, "title": "第一章", "kind": 0, "children": [ )") +
           chapters + "]}]}]}";
}

// A row of a review list (FUNCTION_TYPE 1 collection, 2 notes, 3 wrong answers, 4 search).
inline void addListRow(Database& db, int levelId, int levelType, int treeId, int functionType) {
    db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), levelId},
                                                 {QStringLiteral("LEVEL_TYPE"), levelType},
                                                 {QStringLiteral("TREE_ID"), treeId},
                                                 {QStringLiteral("FUNCTION_TYPE"), functionType}});
}

inline void clearLists(Database& db) {
    db.exec(QStringLiteral("delete from tbl_collect"));
}

// What a renderer reads besides the chapter, for one page.
struct RenderInputs {
    explicit RenderInputs(Database& db, const QString& functionType = QStringLiteral("9"), int orderNum = 0)
        : nOrderNum(orderNum), ctx{db, lstAnswerInfo, functionType, nOrderNum} {}
    QStringList lstAnswerInfo = makeAnswerOptionLists();
    int nOrderNum;
    RenderContext ctx;
};

// ---- expected pieces

enum class Bar { Bank, List };

// The action bar: the question-bank copy has two blanks after class="button", the review-list copy three.
inline QString bar(const QString& q, Bar copy, const QString& collect = QStringLiteral("收藏本题"),
                   const QString& note = QStringLiteral("添加笔记")) {
    const QString input = copy == Bar::Bank
                              ? QStringLiteral("<input onfocus=\"this.blur()\" class=\"button\"  ")
                              : QStringLiteral("<input onfocus=\"this.blur()\" class=\"button\"   ");
    return QStringLiteral("<div style=\" width:100%; margin:0px auto; text-align:right;\">") + input +
           QStringLiteral("id=\"display_answer_") + q +
           QStringLiteral(
               "\" name=\"\" type=\"button\" value=\"显示答案\" onclick='showAnswer(this,\"answer_result_") +
           q + QStringLiteral("\")'; />") + input + QStringLiteral("name=\"\" id =\"scbt_") + q +
           QStringLiteral("\" onclick=\"window.location.href('http://ctfk") + q +
           QStringLiteral("')\" type=\"button\" value=\"") + collect + QStringLiteral("\" />") + input +
           QStringLiteral("name=\"\" id =\"errorProblem_") + q +
           QStringLiteral("\" onclick=\"window.location.href('http://ctsc") + q +
           QStringLiteral("')\"  type=\"button\" value=\"错题反馈\" />") + input +
           QStringLiteral("name=\"\" id =\"notes_") + q +
           QStringLiteral("\" onclick=\"window.location.href('http://note") + q +
           QStringLiteral("')\"  type=\"button\" value=\"") + note + QStringLiteral("\" /> </div>");
}

enum class Input { Radio, Checkbox };

// An option line; `nameGap` is the blanks before name= (one, or two in some pages).
inline QString option(Input input, const QString& n, const QString& q, const QString& o, const QString& c,
                      const QString& v, const QString& nameGap = QStringLiteral(" ")) {
    return (input == Input::Radio
                ? QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectAnswer(this);")
                : QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectCheckboxAnswer(this);")) +
           QStringLiteral("window.location.href('http://stat") + n + QStringLiteral("_") + q +
           QStringLiteral("')") + nameGap + QStringLiteral("name=\"answer_") + q +
           QStringLiteral("\"  id=\"answer_select_") + o +
           (input == Input::Radio ? QStringLiteral("\" type=\"radio\" value=\"")
                                  : QStringLiteral("\" type=\"checkbox\" value=\"")) +
           c + QStringLiteral("\" />") + c + QStringLiteral("、") + v + QStringLiteral("</br></br>");
}

// "<p>" N "、&nbsp&nbsp" text "</p>" and the hidden result marker closing the text span.
inline QString numbered(const QString& n, const QString& text, const QString& q) {
    return QStringLiteral("<p>") + n + QStringLiteral("、&nbsp&nbsp") + text +
           QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + q +
           QStringLiteral("\"></div></span>");
}

inline QString resultMarker(const QString& q) {
    return QStringLiteral("<div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + q +
           QStringLiteral("\"></div></span>");
}

// The letters of a drop-down: the first n of "<option value="A">A " ...
inline QString letters(int n) {
    QString list;
    for (int i = 0; i < n; ++i) {
        const QChar letter(u'A' + i);
        list +=
            QStringLiteral("<option value=\"") + letter + QStringLiteral("\">") + letter + QLatin1Char(' ');
    }
    return list;
}

// A drop-down that marks and reports the answer.
inline QString reportingSelect(const QString& n, const QString& q, int letterCount) {
    return QStringLiteral(
               "<select name=\"cars\" onchange=B_radio_select(this);window.location.href('http://stat") +
           n + QStringLiteral("_") + q + QStringLiteral("') id=\"problem_") + q +
           QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + letters(letterCount) +
           QStringLiteral("</select>");
}

} // namespace orlendo::test
