/*
 * Reads chapter structure for the practice views. chapterTreeSections walks root rows and then
 * each root's children, either from the bank's question tree table or from COLLECT_TREE filtered
 * by the list code. chapterListRows numbers the chapters under one tree id and gives each a
 * question count: for the bank, max(LEVEL_CODE) from the kind's level table; for lists, the
 * caller's counter, with chapters of count zero dropped. Ids held as text go through rowIdValue
 * before they are bound.
 */
#include "app/ChapterCatalog.h"

#include "app/RowId.h"
#include "storage/Database.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

// The ids and list codes are bound in place of the values the statements
// end with, so the text of each statement stays one prepared statement.
const QString kBankRoots =
    QStringLiteral("select * from ICOM_QUESTION_TREE_TABLE where ico_tree_id =-1 order by ORDERNUMBER");
// Bound with the parent's tree id.
const QString kBankChildren =
    QStringLiteral("select * from ICOM_QUESTION_TREE_TABLE where ico_tree_id =? order by ORDERNUMBER ");
const QString kListRoots =
    QStringLiteral("select * from COLLECT_TREE where ico_tree_id =-1 and FUNCTION_TYPE=?");
// Bound with the parent's tree id and the list code.
const QString kListChildren =
    QStringLiteral("select * from COLLECT_TREE where ico_tree_id =? and FUNCTION_TYPE=?");
const QString kChapters =
    QStringLiteral("select ORDERNUMBER, tree_id, tree_title, level_type  from "
                   "ICOM_QUESTION_TREE_TABLE a where a.ico_tree_id=? order by ORDERNUMBER");

} // namespace

// The count is the highest LEVEL_CODE, not the number of rows: codes 1, 2 and 5 give 5. Kinds not
// listed, 7 among them, get an empty statement.
QString questionCountStatement(int levelType) {
    switch (levelType) {
    case kind::Single:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=?");
    case kind::Multiple:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_CHECK_LEVEL_TABLE where TREE_ID=?");
    case kind::CaseAnalysis:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_ALL_LEVEL_TABLE where TREE_ID=?");
    case kind::PastExam:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_EXERCISE_LEVEL_TABLE where TREE_ID=?");
    case kind::Subjective:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_MAIN_LEVEL_TABLE  where  TREE_ID=?");
    case kind::Matching:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_B_RADIO_LEVEL_TABLE where TREE_ID=?");
    case kind::English:
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_GB_RADIO_LEVEL_TABLE where TREE_ID=?");
    default:
        return {};
    }
}

namespace {

// Any type other than cstKaoSTK is treated as a list.
bool isBank(const QString& AMainFuncType) {
    return AMainFuncType == cstKaoSTK;
}

// Only COLLECT_TREE rows have function_type read.
TTreeNodeContent groupContent(const Query& row, bool withFunctionType) {
    TTreeNodeContent content;
    content.FICO_TreeID = row.value(QStringLiteral("ico_tree_id")).toText();
    content.FTreeID = row.value(QStringLiteral("tree_id")).toText();
    content.FSubjectID = row.value(QStringLiteral("subject_id")).toText();
    content.FTreeTitle = row.value(QStringLiteral("tree_title")).toText();
    content.FLevelType = row.value(QStringLiteral("level_type")).toText();
    if (withFunctionType)
        content.FFunctionType = row.value(QStringLiteral("function_type")).toText();
    return content;
}

} // namespace

std::vector<ChapterTreeSection> chapterTreeSections(Database& db, const QString& AMainFuncType) {
    const bool bank = isBank(AMainFuncType);
    const QVariant listCode = rowIdValue(AMainFuncType);
    std::vector<ChapterTreeSection> sections;
    Query roots = bank ? db.query(kBankRoots) : db.query(kListRoots, {listCode});
    while (roots.next()) {
        ChapterTreeSection section;
        section.title = roots.value(QStringLiteral("tree_title")).toText();
        const QVariant rootId = rowIdValue(roots.value(QStringLiteral("tree_id")).toText());
        // One child query per root, run while the root query is still being stepped.
        Query children =
            bank ? db.query(kBankChildren, {rootId}) : db.query(kListChildren, {rootId, listCode});
        while (children.next())
            section.groups.push_back(groupContent(children, !bank));
        sections.push_back(std::move(section));
    }
    return sections;
}

int bankQuestionCount(Database& db, int levelType, const QString& treeId) {
    const QString statement = questionCountStatement(levelType);
    if (statement.isEmpty())
        return 0;
    // Zero when scalarInt yields no value.
    return int(db.scalarInt(statement, {rowIdValue(treeId)}).value_or(0));
}

QString chapterLabel(int number) {
    return QStringLiteral("第") + QString::number(number) + QStringLiteral("章");
}

ChapterListRows chapterListRows(Database& db, const QString& AMainFuncType, const QString& ATreeID,
                                const ReviewListCounter& countEntries) {
    ChapterListRows result;
    // Counts every chapter row read, including list chapters skipped below, so if the second
    // chapter has no entries the third is still labelled 第3章.
    int chapterNumber = 0;
    Query rows = db.query(kChapters, {rowIdValue(ATreeID)});
    while (rows.next()) {
        ++chapterNumber;
        TListItemContent content;
        content.FTreeID = rows.value(QStringLiteral("tree_id")).toText();
        content.FTreeTitle = rows.value(QStringLiteral("tree_title")).toText();
        content.FLevelType = rows.value(QStringLiteral("level_type")).toText();
        content.FChapters = chapterLabel(chapterNumber);

        int count = 0;
        if (isBank(AMainFuncType)) {
            count = bankQuestionCount(db, content.FLevelType.toInt(), content.FTreeID);
        } else {
            // A failing counter ends the loop: countFailed is set and the chapters collected so
            // far are returned.
            try {
                // Without a counter every list chapter counts 0 and is skipped.
                count = countEntries ? countEntries(AMainFuncType, content.FLevelType, content.FTreeID) : 0;
            } catch (const std::exception&) {
                result.countFailed = true;
                break;
            }
            // Bank chapters are kept even with count 0; only list chapters are dropped.
            if (count == 0)
                continue;
        }
        content.FProblemCount = QString::number(count);
        result.chapters.push_back(std::move(content));
    }
    return result;
}

} // namespace orlendo
