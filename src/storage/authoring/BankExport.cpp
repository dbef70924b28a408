/*
 * Builds the bank authoring document from a database. Flat lists are written whole; the outline
 * and the chapter tree are built as nested objects from rows grouped by their parent key. Each
 * table is loaded once into a LoadedTable whose placed flags mark rows as they land in the
 * document, and a set flag makes a row skip, so duplicated or circular parents cannot repeat a row
 * or recurse for ever. Afterwards every loaded outline, tree, stem and option table is scanned for
 * rows still unplaced, and user-data tables are only counted into notes. An Exporter holds this
 * state, so each one serves a single run.
 */
#include "storage/authoring/BankExport.h"

#include "storage/Schema.h"
#include "storage/authoring/BankFormat.h"
#include "storage/authoring/BankRules.h"
#include "storage/authoring/SampleList.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <map>

namespace orlendo::authoring {

namespace {

// Parent key of a top-level chapter, and the parent part of every stem's group key in a stem table
// without an UPPER_LEVEL_ID column.
const QString kRootKey = idKey(qint64(kRootId));

// Goes by the stored type, not the declared one: a Flag holding 0 or 1 becomes false or true, any
// other integer (a Flag holding 2, say) stays a number, blobs are decoded as UTF-8 text, and every
// other type is written as its string form.
JsonValue jsonOf(const QVariant& v, FieldType type) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
        if (type == FieldType::Flag && (v.toLongLong() == 0 || v.toLongLong() == 1))
            return JsonValue(v.toLongLong() == 1);
        return JsonValue(qint64(v.toLongLong()));
    case QMetaType::Double:
        return JsonValue(v.toDouble());
    case QMetaType::QByteArray: // check reports blobs; the bytes are kept as text
        return JsonValue(QString::fromUtf8(v.toByteArray()));
    default:
        return JsonValue(v.toString());
    }
}

// The rows of one table as read for export, each marked once it has its place
// in the document.
struct LoadedTable {
    QString name;
    QStringList columns; // columns of the table's definition that the file has
    std::vector<std::vector<QVariant>> rows;
    // Parallel to rows and set when a row is written, so a second route to the same row is
    // skipped, and rows still false at the end are reported as unplaced.
    std::vector<bool> placed;

    // An invalid value means either a NULL or a column the file does not have; callers treat both
    // as absent.
    QVariant value(size_t row, const QString& column) const {
        const qsizetype i = columns.indexOf(column);
        return i < 0 ? QVariant() : rows[row][size_t(i)];
    }
    // Row indexes grouped by the key of a column (or of two columns joined).
    QHash<QString, std::vector<size_t>> groupBy(const QString& column,
                                                const QString& second = QString()) const {
        QHash<QString, std::vector<size_t>> groups;
        for (size_t r = 0; r < rows.size(); ++r) {
            // Rows with an empty key join no group, so they can only be placed by another route.
            // With a second column the key is first, a slash, then second; a table lacking the
            // second column uses kRootKey there, so a stem without UPPER_LEVEL_ID gets its TREE_ID
            // key, a slash and kRootKey.
            QString key = idKey(value(r, column));
            if (key.isEmpty())
                continue;
            if (!second.isEmpty())
                key += QLatin1Char('/') + (columns.contains(second) ? idKey(value(r, second)) : kRootKey);
            groups[key].push_back(r);
        }
        return groups;
    }
};

// tableName must be a table of the schema, as its definition is used without a check. A table
// missing from the file, or one holding none of the defined columns, comes back empty, so nothing
// of it is exported or reported.
LoadedTable load(Database& db, const QString& tableName, const QStringList& orderBy) {
    LoadedTable t;
    const TableDef* def = findTable(tableName);
    t.name = def->name;
    if (!db.hasTable(def->name))
        return t;
    const QStringList present = db.columnsOf(def->name);
    // Columns are matched case-insensitively but kept in the definition's spelling and order,
    // which also fixes the column order of the select and of each row.
    for (const ColumnDef& c : def->columns) {
        if (present.contains(c.name, Qt::CaseInsensitive))
            t.columns << c.name;
    }
    if (t.columns.isEmpty())
        return t;
    // Only ordering columns the file has are used; rowid comes last, so rows with equal keys, and
    // tables with no ordering columns, keep the order they were written in.
    QStringList order;
    for (const QString& column : orderBy) {
        if (t.columns.contains(column))
            order << column;
    }
    order << QStringLiteral("rowid");
    Query q = db.query(QStringLiteral("select %1 from %2 order by %3")
                           .arg(t.columns.join(QLatin1Char(',')), def->name, order.join(QLatin1Char(','))));
    const int n = int(t.columns.size());
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(i).toVariant());
        t.rows.push_back(std::move(row));
    }
    t.placed.assign(t.rows.size(), false);
    return t;
}

// One object of the format from one row; `nullWanted` names the fields that
// are written as null when their column is NULL.
JsonValue objectOf(const LoadedTable& table, size_t row, const ObjectFormat& format,
                   const std::function<bool(const Field&)>& nullWanted = {}) {
    // Keys follow the order of format.fields; an absent value leaves its key out unless nullWanted
    // asks for an explicit null.
    JsonValue object = JsonValue::object();
    for (const Field& field : format.fields) {
        const QVariant v = table.value(row, field.column);
        if (v.isValid())
            object.insert(field.key, jsonOf(v, field.type));
        else if (nullWanted && nullWanted(field))
            object.insert(field.key, JsonValue());
    }
    return object;
}

class Exporter {
public:
    explicit Exporter(Database& db) : m_db(db) {}

    ExportResult run() {
        ExportResult result;
        JsonValue doc = JsonValue::object();
        doc.insert(key::format, JsonValue(kFormatName));
        doc.insert(key::version, JsonValue(qint64(kFormatVersion)));
        // Flat lists have no parents, so every row is placed as it is written and none of them is
        // ever reported as unplaced.
        std::vector<LoadedTable> flat;
        for (const ListFormat& list : flatLists()) {
            flat.push_back(load(m_db, list.object.table, {})); // in the order they were written
            JsonValue items = JsonValue::array();
            for (size_t r = 0; r < flat.back().rows.size(); ++r) {
                items.append(objectOf(flat.back(), r, list.object));
                flat.back().placed[r] = true;
            }
            doc.insert(list.key, std::move(items));
        }
        // outline() and tree() must run before placedTables(), because they fill m_outline,
        // m_outlineValues, m_tree and m_kinds.
        doc.insert(key::outline, outline());
        doc.insert(key::tree, tree());
        result.document = std::move(doc);

        for (const LoadedTable* t : placedTables())
            reportUnplaced(*t, result.unplaced);
        // Tables of user data are never exported; only their row counts appear, as notes.
        for (const TableDef& def : bankTables()) {
            if (!def.userData || !m_db.hasTable(def.name))
                continue;
            const qint64 rows =
                m_db.scalarInt(QStringLiteral("select count(*) from %1").arg(def.name)).value_or(0);
            if (rows > 0)
                result.notes << QStringLiteral("%1: %2 of the user's own records are not part of the format "
                                               "and were left out")
                                    .arg(def.name, rowCount(rows));
        }
        return result;
    }

private:
    // Stem and option rows of one question kind with their formats and parent groupings; the
    // option members stay empty when the kind has no option table.
    struct KindTables {
        LoadedTable stems;
        LoadedTable options;
        ObjectFormat format;
        ObjectFormat optionFormat;
        QHash<QString, std::vector<size_t>> stemsByParent; // "chapter/upper level" -> stems
        QHash<QString, std::vector<size_t>> optionsByStem;
    };

    // Every table where nesting can leave rows out; m_kinds is a std::map, so stem tables are
    // reported in the order of their kind number.
    std::vector<const LoadedTable*> placedTables() const {
        std::vector<const LoadedTable*> tables{&m_outline, &m_outlineValues, &m_tree};
        for (const auto& [kind, k] : m_kinds) {
            tables.push_back(&k.stems);
            if (!k.optionFormat.table.isEmpty())
                tables.push_back(&k.options);
        }
        return tables;
    }

    // Lists the key values of rows still unplaced, with NULL for a missing key; keyColumnOf must
    // know the table.
    static void reportUnplaced(const LoadedTable& t, QStringList& out) {
        const QString key = keyColumnOf(t.name)->column;
        QStringList ids;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            if (!t.placed[r]) {
                const QVariant id = t.value(r, key);
                ids << (id.isValid() ? id.toString() : QStringLiteral("NULL"));
            }
        }
        if (!ids.isEmpty())
            out << QStringLiteral("%1: %2 without a place in the document (%3 %4)")
                       .arg(t.name, rowCount(ids.size()), key, sampleList(ids));
    }

    // A node hangs under the row whose OUTLINE_ID equals its ICO_OUTLINE_ID, and rows without that
    // parent value are the roots. A row reachable only through a cycle, or whose parent id matches
    // no row, is never visited and so is reported as unplaced.
    JsonValue outline() {
        m_outline = load(m_db, QStringLiteral("ICOM_OUTLINE_TABLE"), {});
        m_outlineValues = load(m_db, kOutlineValueTable, {});
        const auto byParent = m_outline.groupBy(QStringLiteral("ICO_OUTLINE_ID"));
        const auto texts = m_outlineValues.groupBy(QStringLiteral("OUTLINE_ID"));
        std::vector<size_t> roots;
        for (size_t r = 0; r < m_outline.rows.size(); ++r) {
            if (!m_outline.value(r, QStringLiteral("ICO_OUTLINE_ID")).isValid())
                roots.push_back(r);
        }
        std::function<JsonValue(const std::vector<size_t>&)> nodes = [&](const std::vector<size_t>& rows) {
            JsonValue list = JsonValue::array();
            for (const size_t r : rows) {
                if (m_outline.placed[r])
                    continue;
                m_outline.placed[r] = true;
                JsonValue node = objectOf(m_outline, r, outlineNodeFormat());
                const QString id = idKey(m_outline.value(r, QStringLiteral("OUTLINE_ID")));
                const auto text = texts.constFind(id);
                // Only the first value row of an outline id becomes its text; further value rows
                // with the same id stay unplaced and are reported, and a NULL value is written as
                // an explicit null.
                if (text != texts.constEnd() && !m_outlineValues.placed[text->front()]) {
                    const size_t t = text->front();
                    m_outlineValues.placed[t] = true;
                    const QVariant v = m_outlineValues.value(t, kOutlineValueColumn);
                    node.insert(key::outlineText, v.isValid() ? jsonOf(v, FieldType::Text) : JsonValue());
                }
                const auto children = byParent.constFind(id);
                if (children != byParent.constEnd()) {
                    JsonValue childList = nodes(*children);
                    // An empty children array is left out, which also happens when every child row
                    // was already placed elsewhere.
                    if (!childList.items().empty())
                        node.insert(key::children, std::move(childList));
                }
                list.append(std::move(node));
            }
            return list;
        };
        return nodes(roots);
    }

    // Loads a kind's tables on first use and caches them; stems are ordered by CONFIG_ID,
    // LEVEL_CODE, LEVEL_ID and grouped by chapter and upper stem, options are ordered by
    // QUESTION_CODE, QUESTION_ID and grouped by the LEVEL_ID of their stem.
    KindTables& kindTables(int kind) {
        auto it = m_kinds.find(kind);
        if (it != m_kinds.end())
            return it->second;
        KindTables k;
        k.format = questionFormat(stemTableOf(kind));
        k.stems =
            load(m_db, stemTableOf(kind),
                 {QStringLiteral("CONFIG_ID"), QStringLiteral("LEVEL_CODE"), QStringLiteral("LEVEL_ID")});
        k.stemsByParent = k.stems.groupBy(QStringLiteral("TREE_ID"), QStringLiteral("UPPER_LEVEL_ID"));
        if (!optionTableOf(kind).isEmpty()) {
            k.optionFormat = optionFormat(optionTableOf(kind));
            k.options = load(m_db, optionTableOf(kind),
                             {QStringLiteral("QUESTION_CODE"), QStringLiteral("QUESTION_ID")});
            k.optionsByStem = k.options.groupBy(QStringLiteral("LEVEL_ID"));
        }
        // The returned reference stays valid while later kinds are added, since std::map never
        // moves its elements.
        return m_kinds.emplace(kind, std::move(k)).first->second;
    }

    JsonValue tree() {
        m_tree = load(m_db, QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                      {QStringLiteral("ORDERNUMBER"), QStringLiteral("TREE_ID")});
        for (const int kind : questionKinds())
            kindTables(kind); // every stem table is loaded, so unplaced stems are reported
        // Top-level chapters are those whose ICO_TREE_ID key equals kRootKey; a chapter whose
        // parent matches no row is never reached.
        m_treeByParent = m_tree.groupBy(QStringLiteral("ICO_TREE_ID"));
        return treeNodes(m_treeByParent.value(kRootKey));
    }

    // Sub-chapters are built before the chapter's questions; the placed check keeps a chapter from
    // appearing twice and ends recursion on a parent cycle.
    JsonValue treeNodes(const std::vector<size_t>& rows) {
        JsonValue list = JsonValue::array();
        for (const size_t r : rows) {
            if (m_tree.placed[r])
                continue;
            m_tree.placed[r] = true;
            JsonValue node = objectOf(m_tree, r, treeNodeFormat());
            const QVariant id = m_tree.value(r, QStringLiteral("TREE_ID"));
            JsonValue children = treeNodes(m_treeByParent.value(idKey(id)));
            if (!children.items().empty())
                node.insert(key::children, std::move(children));
            const QVariant kind = m_tree.value(r, QStringLiteral("LEVEL_TYPE"));
            // Questions are attached only when LEVEL_TYPE is stored as an integer naming a
            // question kind; with a text or NULL type the chapter gets none, and its stems stay
            // unplaced.
            if (kind.typeId() == QMetaType::LongLong && isQuestionKind(kind.toLongLong())) {
                KindTables& k = kindTables(int(kind.toLongLong()));
                // The chapter's top-level stems are those grouped under its TREE_ID key with
                // kRootKey as parent.
                JsonValue questions =
                    questionList(k, idKey(id), kRootKey, m_tree.value(r, QStringLiteral("SUBJECT_ID")));
                if (!questions.items().empty())
                    node.insert(key::questions, std::move(questions));
            }
            list.append(std::move(node));
        }
        return list;
    }

    // Stems are found by the key chapter, slash, parent, the shape groupBy built; nested stems are
    // found by recursing with this stem's LEVEL_ID as parent, within the same chapter only.
    JsonValue questionList(KindTables& k, const QString& chapter, const QString& parent,
                           const QVariant& chapterSubject) {
        JsonValue list = JsonValue::array();
        // An empty chapter or parent key cannot match a group, so it yields no questions.
        if (chapter.isEmpty() || parent.isEmpty())
            return list;
        const auto rows = k.stemsByParent.constFind(chapter + QLatin1Char('/') + parent);
        if (rows == k.stemsByParent.constEnd())
            return list;
        for (const size_t r : *rows) {
            if (k.stems.placed[r])
                continue;
            k.stems.placed[r] = true;
            // Left out, these keys would be filled in on import; NULL must stay NULL.
            JsonValue question = objectOf(k.stems, r, k.format, [&](const Field& f) {
                return f.key == QLatin1String("id") || f.key == QLatin1String("code") ||
                       (f.key == QLatin1String("subject") && chapterSubject.isValid());
            });
            const QString id = idKey(k.stems.value(r, QStringLiteral("LEVEL_ID")));
            if (!k.optionFormat.table.isEmpty()) {
                JsonValue options = optionList(k, id);
                if (!options.items().empty())
                    question.insert(key::options, std::move(options));
            }
            // Without UPPER_LEVEL_ID every stem is top-level, so there is nothing to nest.
            if (k.stems.columns.contains(QStringLiteral("UPPER_LEVEL_ID"))) {
                JsonValue children = questionList(k, chapter, id, chapterSubject);
                if (!children.items().empty())
                    question.insert(key::children, std::move(children));
            }
            list.append(std::move(question));
        }
        return list;
    }

    // Options belong to the stem whose LEVEL_ID matches theirs; a NULL id is written as null so it
    // stays NULL.
    JsonValue optionList(KindTables& k, const QString& stem) {
        JsonValue list = JsonValue::array();
        const auto rows = k.optionsByStem.constFind(stem);
        if (stem.isEmpty() || rows == k.optionsByStem.constEnd())
            return list;
        for (const size_t r : *rows) {
            if (k.options.placed[r])
                continue;
            k.options.placed[r] = true;
            list.append(objectOf(k.options, r, k.optionFormat,
                                 [](const Field& f) { return f.key == QLatin1String("id"); }));
        }
        return list;
    }

    Database& m_db;
    LoadedTable m_outline;
    LoadedTable m_outlineValues;
    LoadedTable m_tree;
    QHash<QString, std::vector<size_t>> m_treeByParent;
    std::map<int, KindTables> m_kinds;
};

} // namespace

// A fresh Exporter per call, since its placed flags and cached tables are only good for one run.
ExportResult exportBank(Database& db) {
    return Exporter(db).run();
}

} // namespace orlendo::authoring
