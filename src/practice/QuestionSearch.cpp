#include "practice/QuestionSearch.h"

#include "practice/BackgroundIdScan.h"
#include "practice/ListTree.h"
#include "practice/StatementCancel.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace orlendo {

namespace {

// How a row found by a kind's statement becomes a question of the list.
enum class Climb {
    None,    // the row is the question
    Parent,  // a sub-question stands for its parent
    TopMost, // a nested row stands for its top-most ancestor
};

struct SearchKind {
    int kind;
    const char* stemTable;
    const char* optionTable; // its options, searched with the stem; nullptr: the stem alone
    Climb climb;             // the stem tables of climbing kinds have upper_level_id
};

// Cases with multiple-choice sub-questions (7) share the case table: the same search, and a
// sub-question stands for its case as it does there (the list shows cases).
const SearchKind kSearchKinds[] = {
    {kind::Single, "ICOM_RADIO_LEVEL_TABLE", "ICOM_RADIO_QUESTION_TABLE", Climb::None},
    {kind::Multiple, "ICOM_CHECK_LEVEL_TABLE", nullptr, Climb::None},
    {kind::CaseAnalysis, "ICOM_ALL_LEVEL_TABLE", "ICOM_ALL_QUESTION_TABLE", Climb::Parent},
    {kind::PastExam, "ICOM_EXERCISE_LEVEL_TABLE", "ICOM_EXERCISE_QUESTION_TABLE", Climb::TopMost},
    {kind::Subjective, "ICOM_MAIN_LEVEL_TABLE", nullptr, Climb::Parent},
    {7, "ICOM_ALL_LEVEL_TABLE", "ICOM_ALL_QUESTION_TABLE", Climb::Parent},
    {kind::Matching, "ICOM_B_RADIO_LEVEL_TABLE", nullptr, Climb::None},
    {kind::English, "ICOM_GB_RADIO_LEVEL_TABLE", nullptr, Climb::None},
};

const SearchKind* searchKindOf(int kind) {
    for (const SearchKind& entry : kSearchKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

const QLatin1String kLike(" like ? escape '\\'");

QString stemColumns(const SearchKind& entry) {
    return entry.climb == Climb::None ? QStringLiteral("a.level_id, a.tree_id")
                                      : QStringLiteral("a.level_id, a.tree_id, a.upper_level_id");
}

// The LEVEL_IDs of the stems with an option containing the text.
QString optionStatement(const SearchKind& entry) {
    return QStringLiteral("select b.LEVEL_ID from %1 b where b.QUESTION_VALUE").arg(QLatin1String(entry.optionTable)) +
           kLike;
}

// Every stem of a kind with options, in the table's order, its last column telling whether its
// own text contains the text; its options are looked at apart.
QString stemScanStatement(const SearchKind& entry) {
    return QStringLiteral("select %1, a.LEVEL_VALUE").arg(stemColumns(entry)) + kLike +
           QStringLiteral(" from %1 a").arg(QLatin1String(entry.stemTable));
}

// A deeper chain than this is a loop in the bank's rows, not a question.
constexpr int kMaxAncestors = 64;

// The last row up the chain of parents from a row with the parent `upperLevelId`; a missing
// parent ends the chain at the row before it.
qint64 topMostAncestor(Database& db, qint64 levelId, qint64 upperLevelId) {
    for (int step = 0; upperLevelId != kRootId && step < kMaxAncestors; ++step) {
        Query parent = db.query(QStringLiteral("select * from ICOM_EXERCISE_LEVEL_TABLE where level_id=?"),
                                {upperLevelId});
        if (!parent.next())
            break;
        levelId = parent.value(QStringLiteral("level_id")).toInt();
        const Column upper = parent.value(QStringLiteral("upper_level_id"));
        upperLevelId = upper.isNull() ? kRootId : upper.toInt();
    }
    return levelId;
}

// Where a kind's statement yields level_id, tree_id and, for climbing kinds, upper_level_id.
struct StemColumns {
    int level;
    int tree;
    int upper; // -1: none

    explicit StemColumns(const Query& rows)
        : level(rows.columnIndex(QStringLiteral("level_id"))), tree(rows.columnIndex(QStringLiteral("tree_id"))),
          upper(rows.columnIndex(QStringLiteral("upper_level_id"))) {}
};

// One row of a kind's statement.
struct StemRow {
    qint64 levelId = 0;
    bool levelIdNull = false;
    qint64 treeId = 0;
    std::optional<qint64> upper;

    StemRow(const Query& rows, const StemColumns& columns) {
        const Column level = rows.value(columns.level);
        levelIdNull = level.isNull();
        levelId = level.toInt();
        treeId = rows.value(columns.tree).toInt();
        if (columns.upper >= 0 && !rows.value(columns.upper).isNull())
            upper = rows.value(columns.upper).toInt();
    }
};

// Adds the question a row stands for: a sub-question is taken up to its question (kinds 3 and
// 6: the parent; kind 4: the top-most ancestor).
void addHit(Database& db, Climb climb, const QString& stemKey, int kind, const StemRow& row, SearchHits& hits) {
    SearchHit hit{row.levelId, kind, row.treeId};
    if (climb != Climb::None && row.upper && *row.upper != kRootId)
        hit.levelId = climb == Climb::Parent ? *row.upper : topMostAncestor(db, hit.levelId, *row.upper);
    hits.add(stemKey, hit);
}

// The stems of a kind with options, in table order, each with whether its own text matches.
struct ScannedStem {
    StemRow row;
    bool ownTextMatches;
};

std::vector<ScannedStem> scanStems(Database& db, const SearchKind& entry, const QString& pattern) {
    std::vector<ScannedStem> stems;
    Query rows = db.query(stemScanStatement(entry), {pattern});
    const StemColumns columns(rows);
    const int ownText = rows.columnCount() - 1;
    while (rows.next())
        stems.push_back({StemRow(rows, columns), rows.value(ownText).toInt() != 0});
    return stems;
}

// The hits among scanned stems once their option matches are known: a stem is found by its own
// text or by one of its options.
void addStemHits(Database& db, const SearchKind& entry, const std::vector<ScannedStem>& stems,
                 const QSet<qint64>& byOption, SearchHits& hits) {
    const QString stemKey = QLatin1String(entry.stemTable);
    for (const ScannedStem& stem : stems) {
        if (stem.ownTextMatches || (!stem.row.levelIdNull && byOption.contains(stem.row.levelId)))
            addHit(db, entry.climb, stemKey, entry.kind, stem.row, hits);
    }
}

QVariantList patternBinds(const QString& statement, const QString& pattern) {
    QVariantList binds;
    for (int i = int(statement.count(QLatin1Char('?'))); i > 0; --i)
        binds << pattern;
    return binds;
}

// The option matches of the kinds, one set per option statement: from the second connection's scan
// or, when that failed, from `db`. Nullopt when the search was cancelled meanwhile.
std::optional<std::vector<QSet<qint64>>> awaitOptionMatches(BackgroundIdScan& scan, Database& db,
                                                            const QStringList& statements, const QString& pattern,
                                                            const std::function<bool()>& isCancelled) {
    std::optional<std::vector<QSet<qint64>>> matches = scan.result();
    if (matches || isCancelled())
        return matches;
    matches.emplace();
    for (const QString& statement : statements)
        matches->push_back(idsOf(db, statement, {pattern}));
    return matches;
}

} // namespace

SearchRefusal searchRefusal(const QList<int>& kinds, const QString& text) {
    if (kinds.isEmpty())
        return SearchRefusal::NoKind;
    if (text.trimmed().toUcs4().size() < kMinSearchTextLength)
        return SearchRefusal::TextTooShort;
    return SearchRefusal::None;
}

QString searchStatement(int kind) {
    const SearchKind* entry = searchKindOf(kind);
    if (!entry)
        return {};
    QString statement = QStringLiteral("select %1 from %2 a where a.LEVEL_VALUE")
                            .arg(stemColumns(*entry), QLatin1String(entry->stemTable)) +
                        kLike;
    if (entry->optionTable) // one pass over the options ("in"): a case text without options is found too
        statement += QStringLiteral(" or a.LEVEL_ID in (%1)").arg(optionStatement(*entry));
    return statement;
}

QString searchPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void SearchHits::add(const QString& stemTable, const SearchHit& hit) {
    const QString key = stemTable + QLatin1Char('|') + QString::number(hit.levelId) + QLatin1Char('|') +
                        QString::number(hit.treeId);
    if (m_seen.contains(key))
        return;
    m_seen.insert(key);
    m_hits.push_back(hit);
}

void SearchData(Database& db, const QString& statement, int kind, const QString& text, SearchHits& hits) {
    const SearchKind* entry = searchKindOf(kind);
    const Climb climb = entry ? entry->climb : Climb::None;
    const QString stemKey = entry ? QString::fromLatin1(entry->stemTable) : QString::number(kind);
    Query rows = db.query(statement, patternBinds(statement, searchPattern(text.trimmed())));
    const StemColumns columns(rows);
    while (rows.next())
        addHit(db, climb, stemKey, kind, StemRow(rows, columns), hits);
}

bool storeSearchResult(Database& db, const std::vector<SearchHit>& hits,
                       const std::function<bool()>& cancelled) {
    Transaction transaction(db);
    {
        // Removed before the transaction ends: its rollback must not be stopped.
        StatementCancel stop(db, cancelled);
        db.exec(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=?"), {list::SearchResults});
        db.exec(QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=?"), {list::SearchResults});
        for (const SearchHit& hit : hits) {
            db.insertRow(QStringLiteral("tbl_collect"),
                         {{QStringLiteral("LEVEL_ID"), hit.levelId},
                          {QStringLiteral("LEVEL_TYPE"), hit.levelType},
                          {QStringLiteral("TREE_ID"), hit.treeId},
                          {QStringLiteral("FUNCTION_TYPE"), list::SearchResults}});
            registerInListTree(db, list::SearchResults, hit.treeId);
        }
    }
    if (cancelled && cancelled())
        return false;
    transaction.commit();
    return true;
}

SearchOutcome searchQuestions(Database& db, const QList<int>& kinds, const QString& text,
                              const SearchControl& control) {
    const auto isCancelled = [&control] { return control.cancelled && control.cancelled(); };
    std::vector<const SearchKind*> plan; // the kinds' tables in the order given, each once
    for (int kind : kinds) {
        const SearchKind* entry = searchKindOf(kind);
        const auto sameTable = [entry](const SearchKind* planned) {
            return std::strcmp(planned->stemTable, entry->stemTable) == 0;
        };
        if (!entry || std::any_of(plan.begin(), plan.end(), sameTable))
            continue; // a kind without a statement, or a table already searched
        plan.push_back(entry);
    }
    const int total = int(plan.size()) + 1;
    const auto progressed = [&control, total](int done) {
        if (control.progressed)
            control.progressed(done, total);
    };
    const QString pattern = searchPattern(text.trimmed());

    // With a second connection the options are scanned there while the stems are scanned here;
    // the two halves of the search of a big bank take about as long.
    std::optional<BackgroundIdScan> optionScan;
    QStringList optionStatements;
    for (const SearchKind* entry : plan) {
        if (entry->optionTable)
            optionStatements << optionStatement(*entry);
    }
    if (control.openSecondConnection && !optionStatements.isEmpty())
        optionScan.emplace(control.openSecondConnection, optionStatements, QVariantList{pattern}, control.cancelled);
    std::optional<std::vector<QSet<qint64>>> byOption;

    SearchHits hits;
    try {
        {
            StatementCancel stop(db, control.cancelled);
            int optionIndex = 0;
            for (size_t i = 0; i < plan.size(); ++i) {
                if (isCancelled())
                    return {true, 0};
                const SearchKind& entry = *plan[i];
                if (!optionScan || !entry.optionTable) {
                    SearchData(db, searchStatement(entry.kind), entry.kind, text, hits);
                } else {
                    const std::vector<ScannedStem> stems = scanStems(db, entry, pattern);
                    if (!byOption)
                        byOption = awaitOptionMatches(*optionScan, db, optionStatements, pattern, isCancelled);
                    if (!byOption)
                        return {true, 0};
                    addStemHits(db, entry, stems, (*byOption)[size_t(optionIndex++)], hits);
                }
                progressed(int(i) + 1);
            }
        }
        if (isCancelled() || !storeSearchResult(db, hits.all(), control.cancelled))
            return {true, 0};
    } catch (const DatabaseError&) {
        if (isCancelled())
            return {true, 0}; // the statement was stopped on purpose
        throw;
    }
    progressed(total);
    return {false, int(hits.all().size())};
}

} // namespace orlendo
