/*
 * Checks BaseData, which reads settings from a config.ini and lookup lists from a bank, together
 * with the free helpers GetMaskString, makeAnswerOptionLists and GetProblemTypeName.
 * fillExamFixture writes exam types, their configurations, subject types, chapters and child
 * subjects into a fresh bank. Each test builds BaseData on that bank and a temporary program
 * folder, optionally with a callback that collects messages meant for the user. IniBaseDataInfo is
 * called before any field is read. The tests cover defaults when config.ini is missing, values
 * read from it, the id-list lookups, and reloading the problem types for another exam type.
 */
#include "storage/BaseData.h"
#include "support/TestSupport.h"
#include "util/ErrorLog.h"

#include <QtTest>

using namespace orlendo;

namespace {

// Exam type 1 has configurations 5 and 6, exam type 2 has 7 and 8; type 2's
// configurations stand in the middle of the configuration list.
void fillExamFixture(Database& db) {
    // Three exam types; type 3 has one configuration of its own, so type 2's pair is not at the
    // end of the list.
    for (auto [id, name] : {std::pair{1, "专业知识一"}, std::pair{2, "专业知识二"}, std::pair{3, "综合"}})
        db.insertRow(QStringLiteral("QBEX_EXAM_TYPE"),
                     {{QStringLiteral("EXAM_TYPE_ID"), id},
                      {QStringLiteral("EXAM_TYPE_NAME"), QString::fromUtf8(name)}});
    // Columns are EXAM_ID, EXAM_TYPE_ID, CONFIG_ID and EXAM_NUMBER; the score is written as twice
    // the number, for example 20 items give 40.
    const int configs[][4] = {{1, 1, 5, 10}, {2, 2, 7, 3}, {3, 2, 8, 4}, {4, 1, 6, 20}, {5, 3, 9, 1}};
    for (const auto& c : configs)
        db.insertRow(QStringLiteral("QBEX_EXAM_CONFIG"), {{QStringLiteral("EXAM_ID"), c[0]},
                                                          {QStringLiteral("EXAM_TYPE_ID"), c[1]},
                                                          {QStringLiteral("CHILD_VALUE"), 0},
                                                          {QStringLiteral("CONFIG_ID"), c[2]},
                                                          {QStringLiteral("EXAM_NUMBER"), c[3]},
                                                          {QStringLiteral("SCROE"), c[3] * 2}});
    // Types: 10 (top) with child 11, 20 (top).
    const int types[][2] = {{10, -1}, {11, 10}, {20, -1}};
    // Subject type 10 is the parent of 11; -1 marks a top-level type.
    for (const auto& t : types)
        db.insertRow(QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"),
                     {{QStringLiteral("SUBJECT_TYPE_ID"), t[0]},
                      {QStringLiteral("SUBJECT_TYPE_TITLE"), QStringLiteral("类型%1").arg(t[0])},
                      {QStringLiteral("UP_SUBJECT_TYPE_ID"), t[1]}});
    // Configurations 5 and 8 map to type 10, 6 to child type 11, and 7 and 9 to type 20.
    const int typeOfConfig[][2] = {{5, 10}, {6, 11}, {7, 20}, {8, 10}, {9, 20}};
    for (const auto& c : typeOfConfig)
        db.insertRow(QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"),
                     {{QStringLiteral("CONFIG_ID"), c[0]}, {QStringLiteral("SUBJECT_TYPE_ID"), c[1]}});
    // Chapter TREE_IDs with their CHILD_VALUE; 100 and 104 have 0.
    const int chapters[][2] = {{100, 0}, {101, 1}, {102, 2}, {103, 3}, {104, 0}};
    for (const auto& c : chapters)
        db.insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                     {{QStringLiteral("TREE_ID"), c[0]}, {QStringLiteral("CHILD_VALUE"), c[1]}});
    // Subject 2 is inserted first, so a list that comes back starting with subject 1 shows that it
    // is ordered by subject.
    for (auto [id, subject, value] : {std::tuple{1, 2, 2}, std::tuple{2, 1, 1}})
        db.insertRow(QStringLiteral("QBEX_CHILD_SUBJECT"),
                     {{QStringLiteral("CHILD_ID"), id},
                      {QStringLiteral("SUBJECT_ID"), subject},
                      {QStringLiteral("CHILD_NAME"), QStringLiteral("子%1").arg(id)},
                      {QStringLiteral("CHILD_VALUE"), value}});
}

} // namespace

class TestBaseData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Positions count from 1. A position past the last field gives the last field, zero or below
    // gives an empty string, and text without a delimiter comes back whole for a positive
    // position.
    void maskString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << "4|25" << 1 << "4";
        QTest::newRow("second") << "4|25" << 2 << "25";
        QTest::newRow("past the last") << "4|25" << 3 << "25";
        QTest::newRow("after trailing delimiter") << "a|b|" << 3 << "";
        QTest::newRow("zero") << "a|b" << 0 << "";
        QTest::newRow("negative") << "a|b" << -2 << "";
        QTest::newRow("no delimiter") << "abc" << 2 << "abc";
        QTest::newRow("empty first field") << "|x" << 1 << "";
    }
    void maskString() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, field);
        // A trailing delimiter makes an empty last field, so "a|b|" at position 3 gives "".
        QCOMPARE(GetMaskString(text, QStringLiteral("|"), position), field);
    }

    // Entry n holds n options from A onward, each written as an option tag followed by its letter
    // and a space, with no closing tag; entry 0 is empty and entry 10 ends at J.
    void answerOptionLists() {
        const QStringList lists = makeAnswerOptionLists();
        QCOMPARE(lists.size(), 11);
        QCOMPARE(lists.at(0), QString());
        QCOMPARE(lists.at(2), QStringLiteral("<option value=\"A\">A <option value=\"B\">B "));
        QVERIFY(lists.at(10).endsWith(QStringLiteral("<option value=\"J\">J ")));
        QCOMPARE(lists.at(10).count(QStringLiteral("<option")), 10);
    }

    // Without config.ini, key 2 falls back to "4|25" and key 4 to "90|5|8"; these fill the column,
    // line height and label fields. Keys 3 and 7 have no default.
    void configDefaultsAndMessages() {
        test::TempProgramFolder folder; // no config.ini at all
        test::TempBank bank;
        fillExamFixture(bank.db());
        QStringList shown;
        BaseData data(bank.db(), folder.configPath(), [&](const QString& m) { shown << m; });
        data.IniBaseDataInfo();
        QCOMPARE(data.GetConfigInfo(2), QStringLiteral("4|25"));
        QCOMPARE(data.GetConfigInfo(4), QStringLiteral("90|5|8"));
        QCOMPARE(data.GetConfigInfo(3), QString());
        QCOMPARE(data.GetConfigInfo(7), QString());
        QCOMPARE(data.iColumnNum, 4);
        QCOMPARE(data.iLineHeight, 25);
        QCOMPARE(data.cstLabelWidth, 90);
        QCOMPARE(data.cstLblToEdt, 5);
        QCOMPARE(data.cstLeftCut, 8);
        QCOMPARE(data.sProblemTypeInfo, QString());
        // Both problem-type sections are missing, their counts are taken as below zero, and each
        // count is reported to the user once.
        QVERIFY(shown.contains(QStringLiteral("配置文件设置错误：config.ini中ProblemTypeInfo对应Count<0 ")));
        QVERIFY(shown.contains(
            QStringLiteral("配置文件设置错误：config.ini中PeopleMacProblemTypeInfo对应Count<0 ")));
        QCOMPARE(data.lstAnswerInfo.size(), 11);
        // The messages name only config.ini; the log says which file was missing, once.
        const QString log = QString::fromUtf8(test::readFile(currentLogFile()));
        // The user sees only the name config.ini; the full native path of the missing file appears
        // in the log exactly once.
        QCOMPARE(
            log.count(QStringLiteral("配置文件不存在：") + QDir::toNativeSeparators(folder.configPath())), 1);
    }

    void configValues() {
        test::TempProgramFolder folder;
        // The first section and its count are written in lower case and are still read, so section
        // and key names match without regard to case.
        folder.writeConfig(QStringLiteral("[problemtypeinfo]\ncount=2\n1=第一行\n2=第二行\n"
                                          "[PeopleMacProblemTypeInfo]\nCount=2\n1=A\n2=B\n"
                                          "[Subject]\niColumnNum=x\niLineHeight=30\n"
                                          "[PeopleMac]\nExamCaption=机考\n"
                                          "[StimulateExam]\ncstLabelWidth=100\ncstLblToEdt=0\n"));
        test::TempBank bank;
        fillExamFixture(bank.db());
        QStringList shown;
        BaseData data(bank.db(), folder.configPath(), [&](const QString& m) { shown << m; });
        data.IniBaseDataInfo();
        QVERIFY(shown.isEmpty());
        // Lines of the first section are each followed by CRLF, and entries of the second each by
        // '|'.
        QCOMPARE(data.sProblemTypeInfo, QStringLiteral("第一行\r\n第二行\r\n"));
        QCOMPARE(data.sPeopleMacProblemTypeInfo, QStringLiteral("A|B|"));
        QCOMPARE(data.sPeopleMacExamCaption, QStringLiteral("机考"));
        QCOMPARE(data.iColumnNum, 4); // not a number: the default, never a division by zero later
        QCOMPARE(data.iLineHeight, 30);
        QCOMPARE(data.cstLabelWidth, 100);
        // A 0 in the file is kept as given; it does not fall back to the default.
        QCOMPARE(data.cstLblToEdt, 0);
        // cstLeftCut is absent from the file and keeps its default of 8.
        QCOMPARE(data.cstLeftCut, 8);
    }

    void lookups() {
        test::TempProgramFolder folder;
        test::TempBank bank;
        fillExamFixture(bank.db());
        BaseData data(bank.db(), folder.configPath());
        data.IniBaseDataInfo();

        QCOMPARE(data.arrExamTypeInfo.size(), 3);
        // The list is indexed from 0, so the entry at index 1 has IndexValue 1 and stands for exam
        // type 2; GetExam_Type_ID maps this position to the type id, and -1 stays -1.
        QCOMPARE(data.arrExamTypeInfo.at(1).IndexValue, 1);
        QCOMPARE(data.GetExam_Type_ID(1), 2);
        QCOMPARE(data.GetExam_Type_ID(-1), -1);
        // Ids are returned as a parenthesised comma list ready for an SQL in clause; a type with
        // no configurations gives an empty string.
        QCOMPARE(data.GetAll_EXAM_TYPE_ConfigID(2), QStringLiteral("(7,8)"));
        QCOMPARE(data.GetAll_EXAM_TYPE_ConfigID(1), QStringLiteral("(5,6)"));
        QCOMPARE(data.GetAll_EXAM_TYPE_ConfigID(42), QString());
        // Chapters with CHILD_VALUE 0 appear in every list; for 2 the list also holds 102 and 103,
        // but not 101.
        QCOMPARE(data.GetAll_TreeID(0), QStringLiteral("(100,104)"));
        QCOMPARE(data.GetAll_TreeID(2), QStringLiteral("(100,102,103,104)"));
        // Returns the integer in the first column, and 0 when the query yields no row.
        QCOMPARE(data.GetProblemCount(QStringLiteral("select count(*) from QBEX_EXAM_CONFIG")), 5);
        QCOMPARE(data.GetProblemCount(QStringLiteral("select 1 from QBEX_EXAM_CONFIG where 0")), 0);
        QCOMPARE(data.arrChildSubjectInfo.first().SUBJECT_ID, 1); // ordered by subject
        QCOMPARE(data.arrChildSubjectInfo.first().IsSelected, false);
        // Only the two top-level types 10 and 20 are listed; child type 11 has no entry, so its
        // name lookup comes back empty.
        QCOMPARE(data.arrProblemTypeAndNO.size(), 2);
        QCOMPARE(GetProblemTypeName(20, data.arrProblemTypeAndNO), QStringLiteral("类型20"));
        QCOMPARE(GetProblemTypeName(11, data.arrProblemTypeAndNO), QString());
    }

    void problemTypeAndCountReloadsPerExamType() {
        test::TempProgramFolder folder;
        test::TempBank bank;
        fillExamFixture(bank.db());
        BaseData data(bank.db(), folder.configPath());
        data.IniBaseDataInfo();

        // Loaded for the first exam type: config 5 (type 10) then config 6 (child type 11 of 10).
        QCOMPARE(data.arrProblemTypeAndCountInfo.size(), 2);
        // Configuration 6 belongs to child type 11, but its entry carries the parent type 10 and
        // its name. The count 20 comes from EXAM_NUMBER and the score "40" from SCROE, as text.
        const TProblemTypeAndCountInfo& child = data.arrProblemTypeAndCountInfo.at(1);
        QCOMPARE(child.ProblemType, 10);
        QCOMPARE(child.IsUpSubjectTypeIDFu, false);
        QCOMPARE(child.ProblemTypeName, QStringLiteral("类型10"));
        QCOMPARE(child.ProblemCount, 20);
        QCOMPARE(child.ProblemScore, QStringLiteral("40"));
        // The kept initial copy holds the same count but no score.
        QCOMPARE(data.arrIniProblemTypeAndCountInfo.at(1).ProblemCount, 20);
        QCOMPARE(data.arrIniProblemTypeAndCountInfo.at(1).ProblemScore, QString());

        // -1 leaves the loaded list untouched, so the edit survives; loading exam type 1 again
        // restores the bank's count of 10.
        data.arrProblemTypeAndCountInfo[0].ProblemCount = 99; // edited by the user
        data.GetProblemTypeAndCount(-1, data.arrProblemTypeAndNO);
        QCOMPARE(data.arrProblemTypeAndCountInfo.at(0).ProblemCount, 99);
        data.GetProblemTypeAndCount(1, data.arrProblemTypeAndNO);
        QCOMPARE(data.arrProblemTypeAndCountInfo.at(0).ProblemCount, 10);
        // Exam type 2 holds configuration 7 (type 20) before 8 (type 10) in the bank, yet the list
        // comes out as 10 then 20.
        data.GetProblemTypeAndCount(2, data.arrProblemTypeAndNO);
        QCOMPARE(data.arrProblemTypeAndCountInfo.size(), 2);
        QCOMPARE(data.arrProblemTypeAndCountInfo.at(0).ProblemType, 10); // ordered by subject type
        QCOMPARE(data.arrProblemTypeAndCountInfo.at(1).ProblemType, 20);
    }

    // An empty bank is reported to the user and leaves the problem-type list empty, while the
    // answer option lists are still built.
    void emptyExamConfigurationIsReported() {
        test::TempProgramFolder folder;
        test::TempBank bank;
        QStringList shown;
        BaseData data(bank.db(), folder.configPath(), [&](const QString& m) { shown << m; });
        data.IniBaseDataInfo();
        QVERIFY(shown.contains(QStringLiteral("错误信息：考试类型配置表中没有数据")));
        QVERIFY(data.arrProblemTypeAndCountInfo.isEmpty());
        QCOMPARE(data.lstAnswerInfo.size(), 11);
    }
};

QTEST_GUILESS_MAIN(TestBaseData)
#include "test_basedata.moc"
