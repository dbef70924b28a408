/*
 * Produces per-chapter content warnings for each question kind. Warner::run loads the chapter
 * titles, then checkKind reads one kind's stem rows and options and marks the rows that have
 * sub-questions. Each remaining row is then classified: a missing explanation adds its id under
 * its chapter, and a row that reads as a single-answer item is collected by chapter for the
 * key-spread and longest-right rules. Findings are appended in kind order, then chapter order, and
 * run moves them out.
 */
#include "storage/authoring/BankWarnings.h"

#include "storage/Schema.h"
#include "storage/authoring/SampleList.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace orlendo::authoring {

namespace {

// Items offering fewer letters than this (true/false and the like) cannot
// spread their keys over A to E and are left out of the key-letter rule.
constexpr int kLettersForSpread = 4;

struct Option {
    QString code;
    QString text;
    bool right = false;
};

// One stem row as read for warnings. parent, form and answerCount hold empty or -1 for a NULL or
// missing column, so the rules can test for absence.
struct Row {
    QString id;
    qint64 tree = 0;
    QString parent;   // empty for a top-level row
    qint64 form = -1; // LEVEL_TYPE of kinds 3 and 4, -1 where the table has none
    QString answer;
    qint64 answerCount = -1;
    QString explain;
    bool explainNull = true;
    // Set by checkKind before any rule runs. A row with children is never itself treated as
    // answerable.
    bool hasChildren = false;
    std::vector<Option> options;
};

// A question a candidate answers with exactly one letter.
struct SingleAnswer {
    QString id;
    QString key;
    int letters = 0;             // letters offered
    bool rightIsLongest = false; // only meaningful with options
    bool hasOptions = false;
};

// Counts as missing when the explanation is NULL, blank after trimming, exactly "略", or contains
// "null" anywhere in the text.
bool explanationMissing(const Row& row) {
    const QString text = row.explain.trimmed();
    return row.explainNull || text.isEmpty() || text == u"略" || text.contains(u"null");
}

// Removes everything from a '<' to the next '>', trims, and counts the rest in UTF-16 units.
// Example: "<b>Paris</b> " gives 5. The pattern is compiled only once.
int visibleLength(const QString& html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return int(QString(html).remove(tags).trimmed().size());
}

class Warner {
public:
    explicit Warner(Database& db) : m_db(db) {}

    std::vector<BankFinding> run() {
        // Titles are keyed by the integer TREE_ID, so chapter() can name a chapter from the tree
        // value each row carries.
        Query chapters = m_db.query(QStringLiteral(
            "select TREE_ID, TREE_TITLE, LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE order by TREE_ID"));
        while (chapters.next())
            m_titles.insert(chapters.value(0).toInt(), chapters.value(1).toText());
        for (const int kind : questionKinds())
            checkKind(kind);
        return std::move(m_findings);
    }

private:
    void warn(const QString& text) { m_findings.push_back({BankFinding::Severity::Warning, text}); }

    std::vector<Row> readRows(int kind) {
        const QString s = stemTableOf(kind);
        const QStringList columns = m_db.columnsOf(s);
        // A column the table lacks is replaced by the literal null. The select list then keeps
        // positions 2 to 5, and the value reads as NULL.
        auto column = [&](const char* name) {
            const QString c = QString::fromLatin1(name);
            return columns.contains(c, Qt::CaseInsensitive) ? c : QStringLiteral("null");
        };
        std::vector<Row> rows;
        Query q = m_db.query(QStringLiteral("select LEVEL_ID, TREE_ID, %1, %2, %3, %4, EXPLAIN_VALUE from %5 "
                                            "order by TREE_ID, CONFIG_ID, LEVEL_CODE, LEVEL_ID")
                                 .arg(column("UPPER_LEVEL_ID"), column("LEVEL_TYPE"), column("ANSWER"),
                                      column("ANSWER_COUNT"), s));
        while (q.next()) {
            Row r;
            r.id = q.value(0).toText();
            r.tree = q.value(1).toInt();
            // A parent equal to kRootId counts as top-level, the same as NULL.
            if (!q.value(2).isNull() && q.value(2).toInt() != kRootId)
                r.parent = q.value(2).toText();
            if (!q.value(3).isNull())
                r.form = q.value(3).toInt();
            // Trimmed, so an answer of " B " still counts as a one-letter answer.
            r.answer = q.value(4).toText().trimmed();
            if (!q.value(5).isNull())
                r.answerCount = q.value(5).toInt();
            r.explainNull = q.value(6).isNull();
            r.explain = q.value(6).toText();
            rows.push_back(std::move(r));
        }
        return rows;
    }

    void readOptions(int kind, std::vector<Row>& rows, const QHash<QString, size_t>& at) {
        const QString o = optionTableOf(kind);
        if (o.isEmpty())
            return;
        Query q =
            m_db.query(QStringLiteral("select LEVEL_ID, QUESTION_CODE, QUESTION_VALUE, IF_RIGHT from %1 "
                                      "order by LEVEL_ID, QUESTION_CODE, QUESTION_ID")
                           .arg(o));
        while (q.next()) {
            // Options whose LEVEL_ID is not among the stem rows are dropped. Only IF_RIGHT equal
            // to 1 marks an option right. The QUESTION_CODE ordering sets the order in which
            // options are stored.
            const auto it = at.constFind(q.value(0).toText());
            if (it == at.constEnd())
                continue;
            rows[*it].options.push_back(
                {q.value(1).toText().trimmed(), q.value(2).toText(), q.value(3).toInt() == 1});
        }
    }

    // The single-answer reading of a row, if it is one.
    static std::optional<SingleAnswer> singleAnswer(int kind, const Row& row, const Row* parent) {
        if (row.hasChildren)
            return std::nullopt;
        // Choice items are: the Single kind; a CaseAnalysis row whose parent has form 0; or a
        // PastExam row that is top-level with form 1 or sits under a parent with form 3.
        const bool choiceForm =
            kind == kind::Single || (kind == kind::CaseAnalysis && parent && parent->form == 0) ||
            (kind == kind::PastExam && ((!parent && row.form == 1) || (parent && parent->form == 3)));
        // A choice-form row never falls through to the letter reading below. It either qualifies
        // here or is not a single-answer item at all.
        if (choiceForm) {
            const auto right = std::count_if(row.options.begin(), row.options.end(),
                                             [](const Option& o) { return o.right; });
            if (right != 1 || row.options.size() < 2)
                return std::nullopt;
            // rightIsLongest starts true and is cleared by any wrong option at least as long, so a
            // tie counts against it. Example: with a right option of length 5 and wrong options of
            // 4 and 5, it is not the longest.
            SingleAnswer a{row.id, {}, int(row.options.size()), true, true};
            int rightLength = 0;
            for (const Option& o : row.options) {
                if (o.right) {
                    a.key = o.code;
                    rightLength = visibleLength(o.text);
                }
            }
            for (const Option& o : row.options) {
                if (!o.right && visibleLength(o.text) >= rightLength)
                    a.rightIsLongest = false;
            }
            return a;
        }
        const bool letterForm = kind == kind::Matching || kind == kind::English || kind == kind::PastExam;
        if (letterForm && row.answer.size() == 1 && row.answer[0] >= u'A' && row.answer[0] <= u'J') {
            // The letter count falls back to the parent's ANSWER_COUNT. When both are absent it
            // becomes 0, which keeps the item out of the key-spread rule.
            qint64 letters = row.answerCount;
            if (letters < 0 && parent)
                letters = parent->answerCount;
            return SingleAnswer{row.id, row.answer, int(std::max<qint64>(letters, 0)), false, false};
        }
        return std::nullopt;
    }

    void checkKind(int kind) {
        const QString s = stemTableOf(kind);
        std::vector<Row> rows = readRows(kind);
        QHash<QString, size_t> at;
        // QHash::insert replaces existing entries, so when rows share a LEVEL_ID, links and
        // options go to the last of them.
        for (size_t i = 0; i < rows.size(); ++i)
            at.insert(rows[i].id, i);
        for (const Row& r : rows) {
            const auto parent = at.constFind(r.parent);
            if (!r.parent.isEmpty() && parent != at.constEnd())
                rows[*parent].hasChildren = true;
        }
        readOptions(kind, rows, at);

        // QMap keeps chapters in ascending TREE_ID order, so warnings come out in that order.
        QMap<qint64, std::vector<SingleAnswer>> singles; // by chapter
        QMap<qint64, QStringList> unexplained;
        for (const Row& r : rows) {
            if (r.hasChildren)
                continue;
            if (explanationMissing(r))
                unexplained[r.tree] << r.id;
            const auto parent = at.constFind(r.parent);
            // A parent that is not in this table counts as no parent, so the row is judged as
            // top-level.
            const Row* p = r.parent.isEmpty() || parent == at.constEnd() ? nullptr : &rows[*parent];
            if (const auto a = singleAnswer(kind, r, p))
                singles[r.tree].push_back(*a);
        }
        for (auto it = singles.cbegin(); it != singles.cend(); ++it) {
            keySpread(s, it.key(), it.value());
            longestRight(s, it.key(), it.value());
        }
        for (auto it = unexplained.cbegin(); it != unexplained.cend(); ++it) {
            warn(QStringLiteral("%1: %2: %3 without an explanation (empty, \"略\" or \"null\") (LEVEL_ID %4)")
                     .arg(s, chapter(it.key()),
                          it.value().size() == 1
                              ? QStringLiteral("1 answerable item")
                              : QStringLiteral("%1 answerable items").arg(it.value().size()),
                          all(it.value())));
        }
    }

    void keySpread(const QString& table, qint64 tree, const std::vector<SingleAnswer>& items) {
        QMap<QString, QStringList> byKey;
        int counted = 0;
        for (const SingleAnswer& a : items) {
            // Items with an unknown letter count become 0 above, so they are neither counted nor
            // grouped here.
            if (a.letters < kLettersForSpread)
                continue;
            byKey[a.key] << a.id;
            ++counted;
        }
        // The limit is a quarter rounded up. Example: 10 counted items give (10+3)/4 = 3, so a key
        // that answers 4 of them is warned about.
        const int limit = (counted + 3) / 4;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
            if (it.value().size() > limit)
                warn(QStringLiteral("%1: %2: the key %3 answers %4 of %5 single-answer items, more than a "
                                    "quarter (LEVEL_ID %6)")
                         .arg(table, chapter(tree), it.key())
                         .arg(it.value().size())
                         .arg(counted)
                         .arg(all(it.value())));
        }
    }

    void longestRight(const QString& table, qint64 tree, const std::vector<SingleAnswer>& items) {
        QStringList longest;
        int withOptions = 0;
        for (const SingleAnswer& a : items) {
            if (!a.hasOptions)
                continue;
            ++withOptions;
            if (a.rightIsLongest)
                longest << a.id;
        }
        // "More than half" in integers: 3 of 5 warns (6 > 5), 2 of 4 does not (4 > 4 is false). A
        // chapter with no items with options never warns.
        if (longest.size() * 2 > withOptions)
            warn(QStringLiteral("%1: %2: the right option is the longest in %3 of %4 single-answer items, "
                                "more than half (LEVEL_ID %5)")
                     .arg(table, chapter(tree))
                     .arg(longest.size())
                     .arg(withOptions)
                     .arg(all(longest)));
    }

    QString chapter(qint64 tree) const {
        return QStringLiteral("chapter %1 (%2)").arg(tree).arg(m_titles.value(tree));
    }

    static QString all(const QStringList& ids) { return sampleList(ids, -1, ids.size()); }

    Database& m_db;
    QHash<qint64, QString> m_titles;
    std::vector<BankFinding> m_findings;
};

} // namespace

std::vector<BankFinding> contentWarnings(Database& db) {
    return Warner(db).run();
}

} // namespace orlendo::authoring
