/*
 * Loads the exam outline from ICOM_OUTLINE_TABLE into a tree and fetches a section's text.
 * examOutlineTree reads every row, keeping NULL ids and parents as empty optionals. OutlineBuilder
 * indexes the rows by id and by parent, then walks down from each parentless row. examOutlineText
 * looks up one section's text by its id.
 */
#include "app/ExamOutline.h"

#include "storage/Database.h"

#include <QHash>

namespace orlendo {

namespace {

struct OutlineRow {
    std::optional<qint64> id;
    std::optional<qint64> parent;
    QString title;
};

// NULL becomes nullopt, so a missing id or parent stays distinct from 0.
std::optional<qint64> optionalInt(const Column& column) {
    if (column.isNull())
        return std::nullopt;
    return column.toInt();
}

class OutlineBuilder {
public:
    // m_used starts all false, one flag per row. m_childrenOf lists each parent's children in row
    // order, which fixes the order of children in the tree.
    explicit OutlineBuilder(std::vector<OutlineRow> rows)
        : m_rows(std::move(rows)), m_used(m_rows.size(), false) {
        for (int i = 0; i < int(m_rows.size()); ++i) {
            if (m_rows[i].id)
                m_rowOfId.insert(*m_rows[i].id, i); // the first row of an id is its node
            if (m_rows[i].parent)
                m_childrenOf[*m_rows[i].parent].push_back(i);
        }
    }

    std::vector<OutlineNode> build() {
        // Only rows without a parent are sections; a row whose parent is missing, or that is its
        // own ancestor, hangs from nothing and is not shown.
        std::vector<OutlineNode> roots;
        for (int i = 0; i < int(m_rows.size()); ++i) {
            if (!m_rows[i].parent)
                roots.push_back(node(i, 0));
        }
        return roots;
    }

private:
    // m_used marks each visited row, so a row reached again, through a cycle or a second parent
    // entry, is not expanded twice. Only the row that m_rowOfId maps its id to gets children; any
    // other row with the same id stays a leaf. Example: A (id 1), B (id 2, parent 1) and C (id 3,
    // parent 2) give A at level 0, B at 1 and C at 2.
    OutlineNode node(int row, int level) {
        m_used[row] = true;
        OutlineNode result{m_rows[row].id, m_rows[row].title, level, {}};
        if (!m_rows[row].id || m_rowOfId.value(*m_rows[row].id) != row)
            return result;
        for (int child : m_childrenOf.value(*m_rows[row].id)) {
            if (!m_used[child])
                result.children.push_back(node(child, level + 1));
        }
        return result;
    }

    std::vector<OutlineRow> m_rows;
    std::vector<bool> m_used;
    QHash<qint64, int> m_rowOfId;
    QHash<qint64, QList<int>> m_childrenOf;
};

} // namespace

std::vector<OutlineNode> examOutlineTree(Database& db) {
    std::vector<OutlineRow> rows;
    Query query = db.query(QStringLiteral("select * from ICOM_OUTLINE_TABLE"));
    while (query.next()) {
        rows.push_back({optionalInt(query.value(QStringLiteral("OUTLINE_ID"))),
                        optionalInt(query.value(QStringLiteral("ICO_OUTLINE_ID"))),
                        query.value(QStringLiteral("OUTLINE_TITLE")).toText()});
    }
    return OutlineBuilder(std::move(rows)).build();
}

// With no id, no query runs and the result is empty. If several value rows share the id, the first
// one the query returns is used.
QString examOutlineText(Database& db, std::optional<qint64> outlineId) {
    if (!outlineId)
        return {};
    Query query = db.query(QStringLiteral("select * from ICOM_OUTLINE_VALUE_TABLE where OUTLINE_ID=?"),
                           {QVariant(*outlineId)});
    return query.next() ? query.value(QStringLiteral("OUTLINE_VALUE_STR")).toText() : QString();
}

} // namespace orlendo
