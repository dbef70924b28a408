#include "app/ExamCountdown.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

class TestExamCountdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsWholeDaysToTheStoredDate_data();
    void countsWholeDaysToTheStoredDate();
    void savingKeepsOneRowWithTheLastDate();

private:
    TempBank m_bank; // one for all rows: making an encrypted bank is slow
};

void TestExamCountdown::countsWholeDaysToTheStoredDate_data() {
    QTest::addColumn<QString>("stored"); // KAOSDATE text; empty: no row
    QTest::addColumn<int>("expected");
    // Now is 2026-03-10 10:00.
    QTest::newRow("no date stored") << QString() << 0;
    QTest::newRow("10 days and some hours ahead") << "2026-03-20 16:30:00" << 10;
    QTest::newRow("five calendar days later, 4 days 14 hours") << "2026-03-15" << 4;
    QTest::newRow("today") << "2026-03-10" << 0;
    QTest::newRow("yesterday") << "2026-03-09" << -1;
    QTest::newRow("3 days past") << "2026-03-07 10:00:00" << -3;
    QTest::newRow("hours past, less than a day") << "2026-03-10 02:00:00" << 0;
}

void TestExamCountdown::countsWholeDaysToTheStoredDate() {
    QFETCH(QString, stored);
    QFETCH(int, expected);
    m_bank.db().exec(QStringLiteral("delete from TBL_SETDATE"));
    if (!stored.isNull())
        m_bank.db().exec(QStringLiteral("insert into TBL_SETDATE (ID, KAOSDATE) values (1, ?)"), {stored});
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
    QCOMPARE(homeCountdownDays(m_bank.db(), now), expected);
}

// The window saves twice (or on a bank whose row an older version wrote with another id): one row
// with ID 1 and the date picked last, which the home page then counts down to.
void TestExamCountdown::savingKeepsOneRowWithTheLastDate() {
    Database& db = m_bank.db();
    db.exec(QStringLiteral("delete from TBL_SETDATE"));
    saveExamDate(db, QDate(2026, 4, 1));
    QCOMPARE(db.scalarInt(QStringLiteral("select count(*) from TBL_SETDATE")), 1);
    db.exec(QStringLiteral("update TBL_SETDATE set ID = 7"));
    saveExamDate(db, QDate(2026, 3, 15));
    QCOMPARE(db.scalarInt(QStringLiteral("select count(*) from TBL_SETDATE")), 1);
    QCOMPARE(db.scalarInt(QStringLiteral("select ID from TBL_SETDATE")), 1);
    QCOMPARE(storedExamDate(db), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    QCOMPARE(homeCountdownDays(db, QDateTime(QDate(2026, 3, 10), QTime(10, 0))), 4);
}

QTEST_GUILESS_MAIN(TestExamCountdown)
#include "test_examcountdown.moc"
