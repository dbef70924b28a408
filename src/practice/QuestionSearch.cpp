#include "practice/QuestionSearch.h"

#include "practice/ListTree.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <sqlite3.h>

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
    const char* statement;
    Climb climb;
};

// A stem is found by its own text or, where the kind has options, by the text of one of them.
// Options are matched through one pass over the option table ("in"), so a case text without
// options of its own is found by its text too.
const char* const kCaseStatement =
    "select a.level_id, a.tree_id, a.upper_level_id from ICOM_ALL_LEVEL_TABLE a where a.LEVEL_VALUE like ? "
    "escape '\\' or a.LEVEL_ID in (select b.LEVEL_ID from ICOM_ALL_QUESTION_TABLE b where b.QUESTION_VALUE "
    "like ? escape '\\')";

const SearchKind kSearchKinds[] = {
    {kind::Single, "ICOM_RADIO_LEVEL_TABLE",
     "select a.level_id, a.tree_id from ICOM_RADIO_LEVEL_TABLE a where a.LEVEL_VALUE like ? escape '\\' "
     "or a.LEVEL_ID in (select b.LEVEL_ID from ICOM_RADIO_QUESTION_TABLE b where b.QUESTION_VALUE like ? "
     "escape '\\')",
     Climb::None},
    {kind::Multiple, "ICOM_CHECK_LEVEL_TABLE",
     "select a.level_id, a.tree_id from ICOM_Check_LEVEL_TABLE a  where a.LEVEL_VALUE like ? escape '\\'",
     Climb::None},
    {kind::CaseAnalysis, "ICOM_ALL_LEVEL_TABLE", kCaseStatement, Climb::Parent},
    {kind::PastExam, "ICOM_EXERCISE_LEVEL_TABLE",
     "select a.level_id, a.tree_id, a.upper_level_id from ICOM_EXERCISE_LEVEL_TABLE a where a.LEVEL_VALUE "
     "like ? escape '\\' or a.LEVEL_ID in (select b.LEVEL_ID from ICOM_EXERCISE_QUESTION_TABLE b where "
     "b.QUESTION_VALUE like ? escape '\\')",
     Climb::TopMost},
    {kind::Subjective, "ICOM_MAIN_LEVEL_TABLE",
     "select level_id, tree_id, upper_level_id from ICOM_Main_LEVEL_TABLE  where LEVEL_VALUE like ? escape "
     "'\\' ",
     Climb::Parent},
    // Cases with multiple-choice sub-questions share the case table: the same search, and a
    // sub-question stands for its case as it does there (the list shows cases).
    {7, "ICOM_ALL_LEVEL_TABLE", kCaseStatement, Climb::Parent},
    {kind::Matching, "ICOM_B_RADIO_LEVEL_TABLE",
     "select level_id, tree_id from ICOM_B_RADIO_LEVEL_TABLE  where LEVEL_VALUE like ? escape '\\'",
     Climb::None},
    {kind::English, "ICOM_GB_RADIO_LEVEL_TABLE",
     "select level_id, tree_id from ICOM_GB_RADIO_LEVEL_TABLE  where LEVEL_VALUE like ? escape '\\'",
     Climb::None},
};

const SearchKind* searchKindOf(int kind) {
    for (const SearchKind& entry : kSearchKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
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

// Stops the statements of a connection while `cancelled` says so, for as long as it lives.
class StatementCancel {
public:
    StatementCancel(Database& db, const std::function<bool()>& cancelled)
        : m_handle(db.handle()), m_cancelled(cancelled) {
        if (m_cancelled)
            sqlite3_progress_handler(m_handle, kInstructions, &StatementCancel::check, this);
    }
    ~StatementCancel() {
        if (m_cancelled)
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    StatementCancel(const StatementCancel&) = delete;
    StatementCancel& operator=(const StatementCancel&) = delete;

private:
    // Virtual-machine steps between two looks at the flag: well under a millisecond.
    static constexpr int kInstructions = 2000;
    static int check(void* self) { return static_cast<StatementCancel*>(self)->m_cancelled() ? 1 : 0; }

    sqlite3* m_handle;
    const std::function<bool()>& m_cancelled;
};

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
    return entry ? QString::fromUtf8(entry->statement) : QString();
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
    const QString stemTable = entry ? QString::fromLatin1(entry->stemTable) : QString::number(kind);
    const QString pattern = searchPattern(text.trimmed());
    QVariantList binds;
    for (int i = int(statement.count(QLatin1Char('?'))); i > 0; --i)
        binds << pattern;

    Query rows = db.query(statement, binds);
    const bool hasUpper = rows.columnIndex(QStringLiteral("upper_level_id")) >= 0;
    while (rows.next()) {
        SearchHit hit{rows.value(QStringLiteral("level_id")).toInt(), kind,
                      rows.value(QStringLiteral("tree_id")).toInt()};
        if (hasUpper && climb != Climb::None) {
            const Column upper = rows.value(QStringLiteral("upper_level_id"));
            if (!upper.isNull() && upper.toInt() != kRootId) {
                hit.levelId =
                    climb == Climb::Parent ? upper.toInt() : topMostAncestor(db, hit.levelId, upper.toInt());
            }
        }
        hits.add(stemTable, hit);
    }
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
    QStringList statements;
    QList<int> statementKinds;
    for (int kind : kinds) {
        const QString statement = searchStatement(kind);
        if (statement.isEmpty() || statements.contains(statement))
            continue; // a kind without a statement, or a table already searched
        statements << statement;
        statementKinds << kind;
    }
    const int total = int(statements.size()) + 1;
    const auto progressed = [&control, total](int done) {
        if (control.progressed)
            control.progressed(done, total);
    };

    SearchHits hits;
    try {
        {
            StatementCancel stop(db, control.cancelled);
            for (int i = 0; i < statements.size(); ++i) {
                if (isCancelled())
                    return {true, 0};
                SearchData(db, statements[i], statementKinds[i], text, hits);
                progressed(i + 1);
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
