#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orlendo {

class Database;

// The search list (FUNCTION_TYPE 4): the questions whose text contains a given string, within
// chosen question kinds. A search replaces the previous list as a whole.

inline const QString kNoSearchKindMessage = QStringLiteral("请选择查询范围！");
inline const QString kSearchTextTooShortMessage =
    QStringLiteral("您输入的查询条件不符合,请重新输入，必须大于2个字！");
inline const QString kSearchFailedMessage = QStringLiteral("您输入的查询条件不符合,请不要输入特殊字符！");

constexpr int kMinSearchTextLength = 3; // characters, after trimming

enum class SearchRefusal { None, NoKind, TextTooShort };

// Why a search of `kinds` for `text` cannot start (checked in this order).
SearchRefusal searchRefusal(const QList<int>& kinds, const QString& text);

// The statement that finds the stems of `kind` containing the text: its binds are all the
// LIKE pattern of searchPattern(). Kinds 1, 3, 4 and 7 look at the stem and its options, the
// others at the stem alone. Empty for a kind without a stem table to search.
QString searchStatement(int kind);

// "%" + text + "%" with "\", "%" and "_" escaped, so that every character of the text matches
// itself (the statements give LIKE the escape character "\").
QString searchPattern(const QString& text);

// One question found: a sub-question is stored as the question it belongs to.
struct SearchHit {
    qint64 levelId = 0;
    int levelType = 0; // the kind searched
    qint64 treeId = 0; // its chapter
};

// The hits of one search in the order found, each question once: a question found through
// several of its sub-questions, or by two kinds that search the same table, is listed once.
class SearchHits {
public:
    void add(const QString& stemTable, const SearchHit& hit);
    const std::vector<SearchHit>& all() const { return m_hits; }

private:
    std::vector<SearchHit> m_hits;
    QSet<QString> m_seen;
};

// Runs the statement of `kind` for `text` and adds its rows to `hits`. Rows of sub-questions
// are taken up to their question (kinds 3 and 6: the parent; kind 4: the top-most ancestor).
void SearchData(Database& db, const QString& statement, int kind, const QString& text, SearchHits& hits);

// Replaces the search list by `hits`: entries in tbl_collect and their chapters in the list
// tree, in one transaction. When `cancelled` turns true meanwhile nothing changes and the
// result is false.
bool storeSearchResult(Database& db, const std::vector<SearchHit>& hits,
                       const std::function<bool()>& cancelled = {});

struct SearchControl {
    // Asked often while statements run, also from the thread of the second connection (see
    // below); true stops the search and changes nothing.
    std::function<bool()> cancelled;
    // After each step: `done` of `total` (the statements, then storing the list).
    std::function<void(int done, int total)> progressed;
    // Opens another connection to the same bank. When given, the options of the kinds that have
    // them are scanned on it, on a thread of its own, while the stems are scanned on the
    // search's connection; the hits are the same as without it. Without it, or when it fails,
    // everything runs on the search's connection.
    std::function<std::unique_ptr<Database>()> openSecondConnection;
};

struct SearchOutcome {
    bool cancelled = false;
    int hits = 0; // entries stored
};

// Searches `kinds` in the order given, each statement once, and stores the hits as the new
// search list. A cancelled search leaves the previous list as it was; a failing statement
// throws DatabaseError and leaves it too.
SearchOutcome searchQuestions(Database& db, const QList<int>& kinds, const QString& text,
                              const SearchControl& control = {});

} // namespace orlendo
