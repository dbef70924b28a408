// Building the page body of a chapter of 1,000 single-choice questions with 4 options each, next
// to merely reading the same rows through the same statements, in one run on one connection.
// Prints the median and the fastest round in milliseconds, and their ratios.

#include "BenchSupport.h"
#include "render/ChoiceRenderer.h"
#include "render/RenderContext.h"
#include "storage/BaseData.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace orlendo;

using namespace orlendo::bench;

namespace {

// Each question has 4 options, so one round of readRows runs one question statement and 1,000
// option statements.
constexpr int kQuestions = 1000;
// The chapter's TREE_ID, given to every question row and bound by all three measurements.
constexpr int kTreeId = 101;
// Timed rounds of each measurement, after one untimed round.
constexpr int kRounds = 31;

// Texts of realistic length: a stem of about 60 characters, options of about 25, an explanation of 80.
QString filler(const QString& seed, int length) {
    // Repeats the seed until the text is at least `length` long, then cuts it: a 10-character seed
    // with length 25 takes three copies (30) and keeps the first 25.
    QString text;
    while (text.size() < length)
        text += seed;
    return text.left(length);
}

// All rows go in one transaction, committed before the indexes are made.
void createBank(const QString& path) {
    const auto db = Database::create(path);
    createSchema(*db);
    Transaction transaction(*db);
    // The one chapter row, under parent 10, with LEVEL_TYPE 1.
    db->insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"), {{"TREE_ID", kTreeId},
                                                               {"ICO_TREE_ID", 10},
                                                               {"TREE_TITLE", "第一章（最佳选择题）"},
                                                               {"LEVEL_TYPE", 1}});
    db->insertRow(QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"),
                  {{"SUBJECT_TYPE_ID", 1}, {"SUBJECT_TYPE_TITLE", "最佳选择题"}, {"UP_SUBJECT_TYPE_ID", -1}});
    // Config 1, which every question row refers to.
    db->insertRow(QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"), {{"CONFIG_ID", 1}, {"SUBJECT_TYPE_ID", 1}});
    const QString stem =
        filler(QStringLiteral("患者，男，58岁，长期服用硝苯地平缓释片，近日出现踝部水肿，"), 60);
    const QString option = filler(QStringLiteral("水肿与毛细血管前动脉扩张有关，"), 25);
    const QString explanation =
        filler(QStringLiteral("二氢吡啶类钙通道阻滞剂扩张小动脉，毛细血管静水压升高所致。"), 80);
    // LEVEL_ID and LEVEL_CODE are both q, so ordering by LEVEL_CODE gives the insertion order.
    for (int q = 1; q <= kQuestions; ++q) {
        db->insertRow(QStringLiteral("ICOM_RADIO_LEVEL_TABLE"), {{"LEVEL_ID", q},
                                                                 {"TREE_ID", kTreeId},
                                                                 {"LEVEL_VALUE", stem},
                                                                 {"LEVEL_CODE", q},
                                                                 {"EXPLAIN_VALUE", explanation},
                                                                 {"CONFIG_ID", 1}});
        // Option ids 10·q+k stay distinct because k < 10: question 1 gets 10–13, question 2 gets
        // 20–23; codes are A to D, and only C (k == 2) is right.
        for (int k = 0; k < 4; ++k)
            db->insertRow(QStringLiteral("ICOM_RADIO_QUESTION_TABLE"),
                          {{"QUESTION_ID", 10 * q + k},
                           {"LEVEL_ID", q},
                           {"QUESTION_CODE", QString(QChar(u'A' + k))},
                           {"QUESTION_VALUE", option},
                           {"IF_RIGHT", k == 2 ? 1 : 0}});
        // Some questions collected, some with a note, so that both captions vary.
        if (q % 10 == 0)
            db->insertRow(QStringLiteral("tbl_collect"),
                          {{"LEVEL_ID", q}, {"LEVEL_TYPE", 1}, {"TREE_ID", kTreeId}, {"FUNCTION_TYPE", 1}});
        // Questions that are multiples of both 10 and 25 (50, 100, …) get both rows; in all there
        // are 100 rows of type 1 and 40 of type 2.
        if (q % 25 == 0)
            db->insertRow(QStringLiteral("tbl_collect"),
                          {{"LEVEL_ID", q}, {"LEVEL_TYPE", 1}, {"TREE_ID", kTreeId}, {"FUNCTION_TYPE", 2}});
    }
    transaction.commit();
    // Indexes are made after the rows are in.
    ensureIndexes(*db);
}

// The rows the page shows, read through the statements the renderer runs, every column it uses
// taken as text. Returns the characters read, so that nothing is optimised away.
qint64 readRows(Database& db) {
    qint64 characters = 0;
    Query questions = db.query(
        QStringLiteral("select * from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? order by config_id,LEVEL_CODE"),
        {kTreeId});
    // The question statement is the same on every call, so its column positions are looked up
    // once.
    const int id = questions.columnIndex(QStringLiteral("LEVEL_ID"));
    const int code = questions.columnIndex(QStringLiteral("LEVEL_CODE"));
    const int value = questions.columnIndex(QStringLiteral("LEVEL_VALUE"));
    const int explain = questions.columnIndex(QStringLiteral("EXPLAIN_VALUE"));
    const int config = questions.columnIndex(QStringLiteral("CONFIG_ID"));
    // Each question opens a new option query; the positions stay −1 until the first option row,
    // then are reused for all later ones.
    int optionId = -1, optionCode = -1, optionValue = -1, ifRight = -1;
    while (questions.next()) {
        // The id is read as text, as the other columns are, and turned back into an integer for
        // the option statement's bind.
        const QString levelId = questions.value(id).toText();
        characters += levelId.size() + questions.value(code).toText().size() +
                      questions.value(value).toText().size() + questions.value(explain).toText().size() +
                      questions.value(config).toText().size();
        Query options = db.query(
            QStringLiteral("select * from ICOM_RADIO_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE"),
            {levelId.toLongLong()});
        while (options.next()) {
            if (optionId < 0) {
                optionId = options.columnIndex(QStringLiteral("QUESTION_ID"));
                optionCode = options.columnIndex(QStringLiteral("QUESTION_CODE"));
                optionValue = options.columnIndex(QStringLiteral("QUESTION_VALUE"));
                ifRight = options.columnIndex(QStringLiteral("IF_RIGHT"));
            }
            // IF_RIGHT adds its value, 0 or 1, rather than a text length.
            characters += options.value(optionId).toText().size() +
                          options.value(optionCode).toText().size() +
                          options.value(optionValue).toText().size() + options.value(ifRight).toInt();
        }
    }
    return characters;
}

// The same rows through one join, for comparison.
qint64 readRowsJoined(Database& db) {
    // Yields 4,000 rows, one per option, each repeating its question's columns, so the sum differs
    // from readRows; both sums only feed the sink.
    qint64 characters = 0;
    Query rows = db.query(
        QStringLiteral("select a.LEVEL_ID, a.LEVEL_CODE, a.LEVEL_VALUE, a.EXPLAIN_VALUE, a.CONFIG_ID, "
                       "b.QUESTION_ID, b.QUESTION_CODE, b.QUESTION_VALUE, b.IF_RIGHT from "
                       "ICOM_RADIO_LEVEL_TABLE a, ICOM_RADIO_QUESTION_TABLE b where a.TREE_ID=? and "
                       "b.LEVEL_ID=a.LEVEL_ID order by a.config_id, a.LEVEL_CODE, b.QUESTION_CODE"),
        {kTreeId});
    while (rows.next()) {
        // Columns 0–7 are taken as text; column 8 is IF_RIGHT.
        for (int i = 0; i < 8; ++i)
            characters += rows.value(i).toText().size();
        characters += rows.value(8).toInt();
    }
    return characters;
}

// The list must not be empty.
double fastest(const QList<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// Nanoseconds divided by 1e6 keep fractions: 2,500,000 ns gives 2.5 ms.
double milliseconds(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The bank file lives in this folder, which is removed when `dir` goes out of scope at the end
    // of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qb_Data.db3"));
    createBank(path);
    // Every round of all three measurements uses this one connection.
    const auto db = Database::open(path);

    const QStringList lstAnswerInfo = makeAnswerOptionLists();
    qint64 sink = 0;
    int pageSize = 0;
    auto build = [&] {
        // A fresh 0 in each build, so every round renders the same page.
        int nOrderNum = 0;
        RenderContext ctx{*db, lstAnswerInfo, QStringLiteral("9"), nOrderNum};
        const QString page = Single_Multi_Problem(ctx, 1, QString::number(kTreeId));
        // Kept from the last build for the printed header.
        pageSize = int(page.size());
        // Summing the sizes keeps each result in use.
        sink += page.size();
    };
    auto read = [&] { sink += readRows(*db); };
    auto readJoined = [&] { sink += readRowsJoined(*db); };

    // One round of each first: the key is derived, the pages come into the cache, statements get prepared.
    build();
    read();
    readJoined();
    QList<double> built, readSame, readJoin;
    // The three measurements take turns within each round, so a busy spell on the machine falls on
    // all of them alike.
    for (int round = 0; round < kRounds; ++round) {
        built << milliseconds(build);
        readSame << milliseconds(read);
        readJoin << milliseconds(readJoined);
    }
    // The machine may be shared: the fastest round shows the work itself, the median what a user meets.
    std::printf(
        "chapter of %d single-choice questions with 4 options, encrypted bank, %d rounds (%d characters)\n",
        kQuestions, kRounds, pageSize);
    std::printf("                                            median     fastest\n");
    std::printf("  build the page body (captions looked up): %8.2f ms %8.2f ms\n", median(built),
                fastest(built));
    std::printf("  read the same rows, same statements:      %8.2f ms %8.2f ms\n", median(readSame),
                fastest(readSame));
    std::printf("  read the same rows, one join:             %8.2f ms %8.2f ms\n", median(readJoin),
                fastest(readJoin));
    // Ratios of build to read time: a 40 ms build median against a 10 ms read median prints 4.00.
    std::printf("  build / read (same statements):           %8.2f    %8.2f\n",
                median(built) / median(readSame), fastest(built) / fastest(readSame));
    std::printf("  build / read (one join):                  %8.2f    %8.2f\n",
                median(built) / median(readJoin), fastest(built) / fastest(readJoin));
}
