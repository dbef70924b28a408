// Searching a word of the demo bank over every question kind of a synthetic bank, as the search
// panel runs it (its own connection opened, the options scanned on a second one beside the stems,
// the new search list written), next to the statements of the kinds run one after the other on a
// plain (unencrypted) copy of the same bank, in one run; and the plain copy searched as the panel
// does, for the cost of the encryption alone. Then the
// search on its thread while the event loop of the window's thread is timed.
//
//   search_bench [--runs N] [--questions N] [--word TEXT] [BANK]
//
// Without BANK a synthetic bank of --questions (default 100,000) is made in a temporary folder,
// as `orlendo-bank synth` makes it. Prints medians and the fastest run in milliseconds, of the
// time on the clock and of the processor time the program used (the one to read when other work
// shares the machine).

#include "BenchSupport.h"
#include "BenchTiming.h"
#include "practice/QuestionSearch.h"
#include "practice/SearchJob.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/authoring/SyntheticBank.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>

using namespace orlendo;
using namespace orlendo::bench;

namespace {

const QList<int> kAllKinds{kind::Single,   kind::Multiple,   kind::CaseAnalysis,
                           kind::PastExam, kind::Subjective, 7,
                           kind::Matching, kind::English};

// Reads every row the search statements yield, as the search does before it writes anything.
int readStatements(Database& db, const QList<int>& kinds, const QString& word) {
    SearchHits hits;
    QStringList done;
    for (int kind : kinds) {
        const QString statement = searchStatement(kind);
        if (statement.isEmpty() || done.contains(statement))
            continue;
        done << statement;
        SearchData(db, statement, kind, word, hits);
    }
    return int(hits.all().size());
}

// The same search as a join of stems and options (each stem once per option), the plain way.
int readJoinStatements(Database& db, const QString& word) {
    const QString pattern = searchPattern(word);
    int rows = 0;
    const QStringList statements{
        QStringLiteral("select distinct(a.level_id), a.tree_id from ICOM_RADIO_LEVEL_TABLE a, "
                       "ICOM_RADIO_QUESTION_TABLE b where a.LEVEL_ID= b.LEVEL_ID and ((a.LEVEL_VALUE like ? "
                       "escape '\\') or (b.QUESTION_VALUE like ? escape '\\'))"),
        QStringLiteral(
            "select distinct(a.level_id), a.tree_id from ICOM_Check_LEVEL_TABLE a  where a.LEVEL_VALUE "
            "like ? escape '\\'"),
        QStringLiteral(
            "select distinct(a.level_id), a.tree_id, a.upper_level_id from ICOM_ALL_LEVEL_TABLE a, "
            "ICOM_ALL_QUESTION_TABLE b where a.LEVEL_ID= b.LEVEL_ID and ((a.LEVEL_VALUE like ? escape "
            "'\\') or (b.QUESTION_VALUE like ? escape '\\'))"),
        QStringLiteral(
            "select distinct(a.level_id), a.tree_id, a.upper_level_id from ICOM_EXERCISE_LEVEL_TABLE a, "
            "ICOM_EXERCISE_QUESTION_TABLE b where a.LEVEL_ID= b.LEVEL_ID and ((a.LEVEL_VALUE like ? "
            "escape '\\') or (b.QUESTION_VALUE like ? escape '\\'))"),
        QStringLiteral("select distinct(level_id), tree_id, upper_level_id from ICOM_Main_LEVEL_TABLE  where "
                       "LEVEL_VALUE like ? escape '\\' "),
        QStringLiteral(
            "select distinct(level_id), tree_id from ICOM_B_RADIO_LEVEL_TABLE  where LEVEL_VALUE like ? "
            "escape '\\'"),
        QStringLiteral(
            "select distinct(level_id), tree_id from ICOM_GB_RADIO_LEVEL_TABLE  where LEVEL_VALUE like ? "
            "escape '\\'"),
    };
    for (const QString& statement : statements) {
        QVariantList binds;
        for (int i = int(statement.count(QLatin1Char('?'))); i > 0; --i)
            binds << pattern;
        Query q = db.query(statement, binds);
        while (q.next())
            ++rows;
    }
    return rows;
}

void makePlainCopy(const QString& bankPath, const QString& plainPath) {
    QFile empty(plainPath); // the bank's connection may open files but not create them
    empty.open(QIODevice::WriteOnly);
    empty.close();
    std::unique_ptr<Database> db = Database::open(bankPath);
    db->exec(QStringLiteral("ATTACH DATABASE ? AS plain KEY ''"), {plainPath});
    db->query(QStringLiteral("SELECT sqlcipher_export('plain')")).next();
    db->exec(QStringLiteral("DETACH DATABASE plain"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const BankBenchOptions options =
        parseBankBenchOptions(QCoreApplication::arguments(), {7, 100000, QStringLiteral("阿司匹林"), {}});

    QTemporaryDir temporary;
    QString bankPath = options.bank;
    if (bankPath.isEmpty()) {
        bankPath = temporary.path() + QStringLiteral("/Qb_Data.db3");
        out() << "making a synthetic bank of " << options.questions << " questions ..." << Qt::endl;
        authoring::SyntheticBankSpec spec;
        spec.questions = options.questions;
        authoring::createSyntheticBank(bankPath, spec, authoring::ExistingFile::Replace);
    }
    const QString plainPath = temporary.path() + QStringLiteral("/plain.db3");
    makePlainCopy(bankPath, plainPath);
    {
        std::unique_ptr<Database> db = Database::open(bankPath);
        ensureIndexes(*db); // as the data module does when it opens the bank
    }
    out() << "bank " << bankPath << " (" << QFile(bankPath).size() / 1024 / 1024 << " MB), word \""
          << options.word << "\", kinds 1, 2, 3, 4, 6, 7, 8, 9, " << options.runs << " runs" << Qt::endl;

    Series search, searchOpen, searchRead, plainRead, plainJoin, plainTwo;
    int hits = 0;
    int plainHits = 0;
    for (int run = 0; run < options.runs; ++run) {
        // The search as the panel runs it: a new connection, the statements, the list written.
        Stopwatch watch;
        std::unique_ptr<Database> db = Database::open(bankPath);
        db->query(QStringLiteral("select count(*) from sqlite_master")).next(); // the key is derived here
        searchOpen.add(watch);
        Stopwatch statements;
        SearchControl control;
        if (searchUsesSecondConnection())
            control.openSecondConnection = [&bankPath] { return Database::open(bankPath); };
        control.progressed = [&](int done, int total) {
            if (done == total - 1)
                searchRead.add(statements);
        };
        hits = searchQuestions(*db, kAllKinds, options.word, control).hits;
        search.add(watch);
        db.reset();

        std::unique_ptr<Database> plain = Database::open(plainPath, QByteArray());
        watch.restart();
        plainHits = readStatements(*plain, kAllKinds, options.word);
        plainRead.add(watch);
        watch.restart();
        readJoinStatements(*plain, options.word);
        plainJoin.add(watch);

        // The plain copy searched as the panel searches (options on a second connection).
        SearchControl plainControl;
        if (searchUsesSecondConnection())
            plainControl.openSecondConnection = [&plainPath] { return Database::open(plainPath, QByteArray()); };
        plainControl.progressed = [&](int done, int total) {
            if (done == total - 1)
                plainTwo.add(watch);
        };
        watch.restart();
        searchQuestions(*plain, kAllKinds, options.word, plainControl);
    }

    out() << "hits stored: " << hits << " (plain copy finds " << plainHits << ")" << Qt::endl
          << "search, whole (open, statements, list written): " << search.line() << Qt::endl
          << "  opening its connection (key):                 " << searchOpen.line() << Qt::endl
          << "  statements, encrypted:                        " << searchRead.line() << Qt::endl
          << "plain copy, the kinds' statements one by one:    " << plainRead.line() << Qt::endl
          << "plain copy, stems joined with options:           " << plainJoin.line() << Qt::endl
          << "plain copy, searched as the panel does:          " << plainTwo.line() << Qt::endl
          << "ratio statements encrypted / plain:              "
          << QString::number(searchRead.median() / plainRead.median(), 'f', 2) << " (cpu "
          << QString::number(searchRead.cpuMedian() / plainRead.cpuMedian(), 'f', 2) << ")" << Qt::endl
          << "ratio whole search / plain statements:           "
          << QString::number(search.median() / plainRead.median(), 'f', 2) << " (cpu "
          << QString::number(search.cpuMedian() / plainRead.cpuMedian(), 'f', 2) << ")" << Qt::endl
          << "ratio statements encrypted / plain, both as the panel does: "
          << QString::number(searchRead.median() / plainTwo.median(), 'f', 2) << Qt::endl;

    // The window's thread while the search runs on its own: the longest wait of a 10 ms timer.
    SearchJob job(bankPath);
    QElapsedTimer sinceTick;
    double longestGap = 0;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, ms(sinceTick));
        sinceTick.restart();
        ++ticks;
    });
    QElapsedTimer whole;
    double jobMs = 0;
    job.onFinished = [&](const SearchJobResult&) {
        jobMs = ms(whole);
        tick.stop();
        app.quit();
    };
    tick.start(10);
    sinceTick.start();
    whole.start();
    job.start(kAllKinds, options.word);
    app.exec();
    out() << "search on its thread: " << figure(jobMs) << " ms; the window's 10 ms timer ticked " << ticks
          << " times, longest wait " << figure(longestGap) << " ms" << Qt::endl;
    return 0;
}
