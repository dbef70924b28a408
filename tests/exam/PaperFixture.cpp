/*
 * Builds the JSON of a small test question bank shaped by a PaperBankSpec, and reads generated
 * paper rows back from a database. paperBankJson nests six chapters under a root node and an
 * all-chapters node; the helpers give every question a config number, and the subjectTypes and
 * typeConfigs arrays at the end map each of those numbers to a subject type. paperRows reads
 * ICOM_Person_Machine in lsid, then rowid order, into PaperRow values.
 */
#include "PaperFixture.h"

#include "storage/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orlendo::test {

namespace {

// Four options A to D with B the only right one; every choice question and case sub-question uses
// this same set.
QJsonArray fourOptions() {
    QJsonArray options;
    for (const char* code : {"A", "B", "C", "D"})
        options.append(QJsonObject{{"code", code},
                                   {"text", QStringLiteral("选项%1").arg(QLatin1String(code))},
                                   {"right", QLatin1String(code) == QLatin1String("B")}});
    return options;
}

// count questions numbered from 1, each with text prefix plus number and the same config; a count
// of 0 or less gives an empty array.
QJsonArray choices(int count, int config, const QString& prefix) {
    QJsonArray questions;
    for (int i = 1; i <= count; ++i)
        questions.append(QJsonObject{{"config", config},
                                     {"text", QStringLiteral("%1%2").arg(prefix).arg(i)},
                                     {"options", fourOptions()}});
    return questions;
}

// order equals id, so the chapters sort in id order.
QJsonObject chapter(int id, int childValue, int kind, const QJsonArray& questions) {
    return QJsonObject{{"id", id},
                       {"title", QStringLiteral("章节%1").arg(id)},
                       {"kind", kind},
                       {"order", id},
                       {"childValue", childValue},
                       {"questions", questions}};
}

// One material per entry of spec.cases, with type 0 and config 13, then one per entry of
// spec.multipleCases, with type 1 and config 17; each entry is the number of sub-questions, which
// share the material's config. For example, cases {2, 3} gives two materials with 2 and 3
// sub-questions.
QJsonArray caseMaterials(const PaperBankSpec& spec) {
    QJsonArray materials;
    auto add = [&](int subQuestions, int type, int config) {
        QJsonArray children;
        for (int k = 1; k <= subQuestions; ++k)
            children.append(QJsonObject{
                {"config", config}, {"text", QStringLiteral("小题%1").arg(k)}, {"options", fourOptions()}});
        materials.append(QJsonObject{{"config", config},
                                     {"type", type},
                                     {"text", QStringLiteral("案例材料（%1小题）").arg(subQuestions)},
                                     {"children", children}});
    };
    for (int size : spec.cases)
        add(size, 0, 13);
    for (int size : spec.multipleCases)
        add(size, 1, 17);
    return materials;
}

// Each set uses config 18 and five candidate answers; sub-question k gets the letter 'A' + k - 1,
// so a set of size 3 gets answers A, B and C.
QJsonArray matchingSets(const PaperBankSpec& spec) {
    QJsonArray sets;
    for (int size : spec.matchingSets) {
        QJsonArray children;
        for (int k = 1; k <= size; ++k)
            children.append(QJsonObject{{"config", 18},
                                        {"text", QStringLiteral("配伍小题%1").arg(k)},
                                        {"answer", QString(QChar(u'A' + k - 1))},
                                        {"answerCount", 5}});
        sets.append(QJsonObject{{"config", 18},
                                {"text", QStringLiteral("备选答案（%1小题）").arg(size)},
                                {"answerCount", 5},
                                {"children", children}});
    }
    return sets;
}

} // namespace

// spec.subjective short-answer questions, numbered from 1, all with config 16.
QByteArray paperBankJson(const PaperBankSpec& spec) {
    QJsonArray subjective;
    for (int i = 1; i <= spec.subjective; ++i)
        subjective.append(QJsonObject{{"config", 16}, {"text", QStringLiteral("简答%1").arg(i)}});
    // Chapter 102 has childValue 2 and the others 1, matching the child subjects with values 2 and
    // 1 declared below; each chapter's kind equals the subject type id of its main questions.
    const QJsonArray chapters{chapter(101, 1, 1, choices(spec.singlesA, 11, QStringLiteral("甲单选"))),
                              chapter(102, 2, 1, choices(spec.singlesB, 21, QStringLiteral("乙单选"))),
                              chapter(103, 1, 2, choices(spec.multiples, 12, QStringLiteral("多选"))),
                              chapter(104, 1, 3, caseMaterials(spec)),
                              chapter(105, 1, 8, matchingSets(spec)),
                              chapter(106, 1, 6, subjective)};
    const QJsonArray tree{QJsonObject{
        {"id", 1},
        {"title", QStringLiteral("题库")},
        {"kind", 0},
        {"childValue", 0},
        {"children",
         QJsonArray{QJsonObject{
             {"id", 10}, {"title", QStringLiteral("全部章节")}, {"kind", 0}, {"children", chapters}}}}}};

    QJsonArray subjectTypes;
    // Type 11 is the only one with a parent, type 1, and serves the second child subject's single
    // choices; -1 means no parent.
    for (auto [id, title, parent] : {std::tuple{1, "最佳选择题", -1}, std::tuple{2, "多项选择题", -1},
                                     std::tuple{3, "综合分析选择题", -1}, std::tuple{6, "简答题", -1},
                                     std::tuple{7, "综合分析多选题", -1}, std::tuple{8, "配伍选择题", -1},
                                     std::tuple{11, "最佳选择题（乙）", 1}})
        subjectTypes.append(QJsonObject{{"id", id}, {"title", QString::fromUtf8(title)}, {"parent", parent}});
    QJsonArray typeConfigs;
    // Every config used above maps to exactly one subject type, e.g. config 21 from chapter 102
    // maps to type 11, and config 17 from the multiple-choice cases maps to type 7.
    for (auto [config, type] : {std::pair{11, 1}, std::pair{21, 11}, std::pair{12, 2}, std::pair{13, 3},
                                std::pair{16, 6}, std::pair{17, 7}, std::pair{18, 8}})
        typeConfigs.append(QJsonObject{{"config", config}, {"subjectType", type}});

    const QJsonObject bank{
        {"format", "orlendo-bank"},
        {"version", 1},
        {"subjectTypes", subjectTypes},
        {"typeConfigs", typeConfigs},
        {"childSubjects", QJsonArray{QJsonObject{{"id", 1}, {"subject", 1}, {"name", "甲"}, {"value", 1}},
                                     QJsonObject{{"id", 2}, {"subject", 1}, {"name", "乙"}, {"value", 2}}}},
        {"tree", tree}};
    // Compact JSON, with no indentation or line breaks.
    return QJsonDocument(bank).toJson(QJsonDocument::Compact);
}

QVector<PaperRow> paperRows(Database& db) {
    QVector<PaperRow> rows;
    // Ordering by rowid within one lsid returns a paper's rows in a fixed, repeatable order.
    Query q =
        db.query(QStringLiteral("select lsid, serino, level_type, level_id, level_code, upper_level_id, "
                                "tree_id, if_true, answer from ICOM_Person_Machine order by lsid, rowid"));
    while (q.next()) {
        PaperRow row;
        row.lsid = int(q.value(0).toInt());
        row.serino = q.value(1).toText();
        row.level_type = int(q.value(2).toInt());
        row.level_id = q.value(3).toInt();
        row.level_code = int(q.value(4).toInt());
        row.upper_level_id = q.value(5).toText();
        row.tree_id = q.value(6).toInt();
        // if_true is kept as a variant, while the other columns are converted to int, integer or
        // text.
        row.if_true = q.value(7).toVariant();
        row.answer = q.value(8).toText();
        rows << row;
    }
    return rows;
}

} // namespace orlendo::test
