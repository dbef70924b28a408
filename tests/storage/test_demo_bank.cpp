#include "storage/Database.h"
#include "storage/authoring/BankCheck.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <map>

using namespace orlendo;
using namespace orlendo::authoring;

namespace {

// What one exam configuration of an exam type puts on a paper, drawn from
// the chapters of the chosen child subjects the way the simulated test does.
struct Part {
    int kind = 0;  // the top-level question type: 1, 2, 3 or 8
    int drawn = 0; // EXAM_NUMBER: questions, case texts or matching groups
    int score = 0;
    int perDrawn = 1;    // answerable items per drawn row (sub-questions of a case or group)
    int poolRows = 0;    // rows of that kind the chapters hold
    int poolItems = 0;   // answerable items among them
    bool uniform = true; // every case text or group has the same number of sub-questions
    bool fiveOptions = true;
    int itemsOnPaper() const { return drawn * perDrawn; }
};

// The chapters of `subject`'s child subjects and the chapters common to all (CHILD_VALUE 0).
QString chaptersOf(Database& db, int subject) {
    const qint64 mask =
        db.scalarInt(QStringLiteral("select sum(CHILD_VALUE) from QBEX_CHILD_SUBJECT where SUBJECT_ID=?"),
                     {subject})
            .value_or(0);
    return QStringLiteral(
               "(select TREE_ID from ICOM_QUESTION_TREE_TABLE where CHILD_VALUE=0 or (CHILD_VALUE & %1) > 0)")
        .arg(mask);
}

std::map<int, Part> paperOf(Database& db, const QString& examType, int subject) {
    std::map<int, Part> parts;
    const QString chapters = chaptersOf(db, subject);
    Query q =
        db.query(QStringLiteral("select t.SUBJECT_TYPE_ID, e.EXAM_NUMBER, e.SCROE from QBEX_EXAM_CONFIG e "
                                "join QBEX_EXAM_TYPE x on x.EXAM_TYPE_ID=e.EXAM_TYPE_ID "
                                "join ICOM_SUBJECT_TYPE_CONFIG c on c.CONFIG_ID=e.CONFIG_ID "
                                "join ICOM_SUBJECT_TYPE_TABLE t on t.SUBJECT_TYPE_ID=c.SUBJECT_TYPE_ID "
                                "where x.EXAM_TYPE_NAME=? and t.UP_SUBJECT_TYPE_ID=-1"),
                 {examType});
    while (q.next()) {
        Part p;
        p.kind = int(q.value(0).toInt());
        p.drawn = int(q.value(1).toInt());
        p.score = int(q.value(2).toInt());
        parts[p.kind] = p;
    }
    for (auto& [kind, p] : parts) {
        if (kind == 1 || kind == 2) {
            const QString table = kind == 1 ? QStringLiteral("ICOM_RADIO_LEVEL_TABLE")
                                            : QStringLiteral("ICOM_CHECK_LEVEL_TABLE");
            p.poolRows = p.poolItems =
                int(db.scalarInt(
                          QStringLiteral("select count(*) from %1 where TREE_ID in %2").arg(table, chapters))
                        .value_or(0));
            continue;
        }
        const QString table =
            kind == 3 ? QStringLiteral("ICOM_ALL_LEVEL_TABLE") : QStringLiteral("ICOM_B_RADIO_LEVEL_TABLE");
        const QString heads = kind == 3 ? QStringLiteral("UPPER_LEVEL_ID=-1 and LEVEL_TYPE=0")
                                        : QStringLiteral("UPPER_LEVEL_ID=-1");
        const QString letters = kind == 8 ? QStringLiteral("h.ANSWER_COUNT") : QStringLiteral("5");
        Query rows = db.query(
            QStringLiteral(
                "select h.LEVEL_ID, %4, (select count(*) from %1 s where s.UPPER_LEVEL_ID=h.LEVEL_ID) "
                "from %1 h where %2 and h.TREE_ID in %3")
                .arg(table, heads, chapters, letters));
        int first = -1;
        while (rows.next()) {
            const int subs = int(rows.value(2).toInt());
            if (first < 0)
                first = subs;
            p.uniform = p.uniform && subs == first;
            p.fiveOptions = p.fiveOptions && rows.value(1).toInt() == 5;
            ++p.poolRows;
            p.poolItems += subs;
        }
        p.perDrawn = qMax(first, 0);
    }
    return parts;
}

} // namespace

// The demo bank as shipped (built from data/demo-bank.json): clean, and able
// to fill a real-format paper of 药学专业知识（一） twice over without repeats.
class TestDemoBank : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

private Q_SLOTS:
    void initTestCase() {
        m_db = test::createBankFromJson(test::readFile(QStringLiteral(ORLENDO_DEMO_JSON)),
                                        m_dir.filePath(QStringLiteral("demo.db3")));
    }

    void passesTheStrictCheck() {
        QStringList findings;
        for (const BankFinding& f : checkBank(*m_db)) {
            if (f.severity != BankFinding::Severity::Note)
                findings << f.text;
        }
        QCOMPARE(findings, QStringList());
    }

    // 40 best choice, 60 matching items in groups sharing five options, 10 case
    // sub-questions, 10 multiple choice; one point each; every pool at least
    // half as large again as its part of the paper.
    void fillsARealFormatPaper() {
        const std::map<int, Part> parts = paperOf(*m_db, QStringLiteral("药学专业知识（一）"), 1);
        const std::map<int, int> expected{{1, 40}, {2, 10}, {3, 10}, {8, 60}};
        QCOMPARE(int(parts.size()), int(expected.size()));
        int total = 0;
        for (const auto& [kind, items] : expected) {
            QVERIFY2(parts.count(kind), qPrintable(QStringLiteral("no part of kind %1").arg(kind)));
            const Part& p = parts.at(kind);
            const QString where = QStringLiteral("kind %1: %2 drawn x %3, pool %4 rows / %5 items")
                                      .arg(kind)
                                      .arg(p.drawn)
                                      .arg(p.perDrawn)
                                      .arg(p.poolRows)
                                      .arg(p.poolItems);
            qInfo("%s", qPrintable(where));
            QVERIFY2(p.uniform,
                     qPrintable(where + ": sub-question counts differ, so the paper's size would vary"));
            QVERIFY2(p.fiveOptions, qPrintable(where + ": a matching group offers other than five options"));
            QCOMPARE(p.itemsOnPaper(), items);
            QCOMPARE(p.score, items);
            QVERIFY2(p.poolRows >= p.drawn, qPrintable(where));
            QVERIFY2(2 * p.poolItems >= 3 * items, qPrintable(where));
            total += p.score;
        }
        QCOMPARE(total, 120);
    }

    // The other subjects keep one exam type each, named as shorter practice papers.
    void everySubjectHasOneExamType() {
        QStringList names;
        Query q =
            m_db->query(QStringLiteral("select EXAM_TYPE_NAME from QBEX_EXAM_TYPE order by EXAM_TYPE_ID"));
        while (q.next())
            names << q.value(0).toText();
        QCOMPARE(names, (QStringList{"药学专业知识（一）", "药学专业知识（二）（练习短卷）",
                                     "药学综合知识与技能（练习短卷）", "药事管理与法规（练习短卷）"}));
    }
};

QTEST_GUILESS_MAIN(TestDemoBank)
#include "test_demo_bank.moc"
