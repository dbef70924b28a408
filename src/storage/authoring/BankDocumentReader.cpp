/*
 * Turns a parsed JSON bank document into BankContent rows, collecting every fault with its JSON
 * path and position instead of stopping at the first. The reader checks the top level (its keys,
 * format and version), then reads the flat lists, the outline tree and the chapter tree. Chapter
 * nodes that hold questions recurse into questions, sub-questions and options. readObject turns
 * each object into a new row, checking field types and unknown keys and recording ids. Ids left
 * out and links from child rows to parent ids are only queued while reading, and assignIds fills
 * them in at the end, provided this read added no fault.
 */
#include "storage/authoring/BankDocumentReader.h"

#include "storage/authoring/ActiveMarkup.h"
#include "storage/authoring/BankFormat.h"
#include "storage/authoring/BankRules.h"

#include <QHash>

#include <cmath>
#include <map>

namespace orlendo::authoring {

// Formats as label:line:column: path: message. The position is left out when line is 0 or less,
// and the path part when it is empty; readBankJson's syntax faults have an empty path.
QString JsonFault::toString(const QString& fileLabel) const {
    QString s = fileLabel;
    if (line > 0)
        s += QStringLiteral(":%1:%2").arg(line).arg(column);
    s += QStringLiteral(": ");
    if (!path.isEmpty())
        s += path + QStringLiteral(": ");
    return s + message;
}

namespace {

using Table = BankContent::Table;

// Any kind not named here, including 0, is described as holding no questions.
QString kindName(int kind) {
    switch (kind) {
    case kind::Single:
        return QStringLiteral("single choice");
    case kind::Multiple:
        return QStringLiteral("multiple choice");
    case kind::CaseAnalysis:
        return QStringLiteral("case analysis");
    case kind::PastExam:
        return QStringLiteral("past exam");
    case kind::Subjective:
        return QStringLiteral("subjective");
    case kind::Matching:
        return QStringLiteral("matching");
    case kind::English:
        return QStringLiteral("English");
    default:
        return QStringLiteral("no questions");
    }
}

// Messages show both the number used in the file and its name.
QString kindLabel(int kind) {
    return QStringLiteral("kind %1 (%2)").arg(kind).arg(kindName(kind));
}

// Gives the comma-separated numbers of the kinds that may hold questions, for the fault that lists
// the allowed kinds.
QString questionKindList() {
    QStringList kinds;
    for (const int k : questionKinds())
        kinds << QString::number(k);
    return kinds.join(QStringLiteral(", "));
}

// Paths start at "$": keyPath("$", "tree") gives "$.tree", and itemPath("$.tree", 2) then gives
// "$.tree[2]".
QString keyPath(const QString& path, const QString& key) {
    return path + QLatin1Char('.') + key;
}
QString itemPath(const QString& path, size_t index) {
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

// Holds a row as a table pointer plus an index rather than a reference, because each table's rows
// vector grows while reading goes on. The Table itself stays put, because BankContent never
// resizes its list of tables.
struct RowRef {
    Table* table = nullptr;
    size_t row = 0;
    QVariant& at(int column) const { return table->rows[row][size_t(column)]; }
    QVariant& at(const QString& column) const { return at(table->column(column)); }
};

// The chapter a list of questions belongs to.
struct Chapter {
    QVariant treeId;
    QVariant subject;
    int kind = 0;
};

class DocumentReader {
public:
    // The faults vector belongs to the caller and is only appended to.
    explicit DocumentReader(std::vector<JsonFault>& faults) : m_faults(faults) {}

    // Only faults added during this read decide the outcome, so entries the caller already had do
    // not block it. Ids and links are filled in only on success.
    std::optional<BankContent> read(const JsonValue& document) {
        const size_t faultsBefore = m_faults.size();
        readDocument(document);
        if (m_faults.size() != faultsBefore)
            return std::nullopt;
        assignIds();
        return std::move(m_content);
    }

private:
    // A link from a column of one row to the id of another row, resolved once
    // left-out ids have been given.
    struct Link {
        RowRef from;
        // The index, in from's table, of the column that receives the key value of to's row.
        int column;
        RowRef to;
    };

    // Reading carries on after each fault, so one pass reports every problem in the document.
    void fault(const JsonValue& at, const QString& path, const QString& message) {
        m_faults.push_back({path, at.line(), at.column(), message});
    }

    // The items of the list under `key` of the object at `path`; nullptr when
    // absent, null or not a list.
    const std::vector<JsonValue>* list(const JsonValue& object, const QString& key, const QString& path) {
        const JsonValue* v = object.member(key);
        if (!v || v->isNull())
            return nullptr;
        // A value of another type is reported, but the caller still sees it as absent and goes on.
        if (v->type() != JsonValue::Type::Array) {
            fault(*v, keyPath(path, key), QStringLiteral("expected a list, found %1").arg(v->typeName()));
            return nullptr;
        }
        return &v->items();
    }

    // Texts become page markup: refused when they carry anything that runs.
    bool acceptableMarkup(const JsonValue& text, const QString& path) {
        // findActiveMarkup gives a description of what it found, or an empty string when there is
        // nothing; that description goes into the message.
        const QString found = findActiveMarkup(text.toString());
        if (found.isEmpty())
            return true;
        fault(text, path,
              QStringLiteral("holds script (%1); bank text may carry pictures, tables and formatting, but "
                             "nothing that runs")
                  .arg(found));
        return false;
    }

    // Converts one JSON value to a QVariant according to the field type. On failure it adds a
    // fault, returns false and leaves out unchanged. Null becomes an invalid QVariant (NULL)
    // unless the field is required.
    bool readField(const Field& field, const JsonValue& v, const QString& path, QVariant& out) {
        auto wrongType = [&](const char* expected) {
            fault(v, path,
                  QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), v.typeName()));
            return false;
        };
        if (v.isNull()) {
            if (field.required) {
                fault(v, path, QStringLiteral("must not be null"));
                return false;
            }
            out = QVariant();
            return true;
        }
        switch (field.type) {
        case FieldType::Integer:
            if (v.type() == JsonValue::Type::Integer) {
                out = v.toInteger();
                return true;
            }
            // A double counts as an integer only when it has no fraction and its magnitude is at
            // most 2^53, the range in which doubles hold every integer exactly. So 3.0 becomes 3,
            // while 3.5 is a fault.
            if (v.type() == JsonValue::Type::Double && std::floor(v.toDouble()) == v.toDouble() &&
                std::fabs(v.toDouble()) <= 9007199254740992.0) {
                out = qint64(v.toDouble());
                return true;
            }
            return wrongType("an integer");
        case FieldType::Text:
            if (v.type() != JsonValue::Type::String)
                return wrongType("a text");
            // Only text fields are checked for active markup.
            if (!acceptableMarkup(v, path))
                return false;
            out = v.toString();
            return true;
        case FieldType::Number:
            // Whole numbers stay qint64 and only doubles become double, so an integer given in the
            // file keeps its exact value.
            if (v.type() == JsonValue::Type::Integer)
                out = v.toInteger();
            else if (v.type() == JsonValue::Type::Double)
                out = v.toDouble();
            else
                return wrongType("a number");
            return true;
        case FieldType::Flag:
            // A boolean is stored as 1 or 0, and any integer is stored unchanged, so values other
            // than 0 and 1 also pass.
            if (v.type() == JsonValue::Type::Bool)
                out = qint64(v.toBool() ? 1 : 0);
            else if (v.type() == JsonValue::Type::Integer)
                out = v.toInteger();
            else
                return wrongType("true, false or an integer");
            return true;
        }
        // Reached only when field.type holds a value this switch does not name.
        return false;
    }

    // What an object may hold besides the fields of its format.
    struct Extras {
        QStringList nested;                       // keys the caller reads (children, options ...)
        const ObjectFormat* vocabulary = nullptr; // keys known elsewhere in the format, for a precise message
        QStringList advertised; // with a vocabulary: the nested keys this object really takes
    };

    // Reads the fields of `format` into a new row of its table. Keys in
    // extras.nested are left to the caller; every other key is a fault.
    std::optional<RowRef> readObject(const JsonValue& object, const QString& path, const ObjectFormat& format,
                                     const Extras& extras, const QString& what) {
        // A non-object adds a fault and creates no row.
        if (object.type() != JsonValue::Type::Object) {
            fault(object, path,
                  QStringLiteral("expected an object (%1), found %2").arg(what, object.typeName()));
            return std::nullopt;
        }
        Table& table = m_content.table(format.table);
        // The row is appended before its members are read, with one NULL per column. A field that
        // fails to read stays NULL. The row is kept even after faults, because any fault makes
        // read() return nothing.
        table.rows.emplace_back(table.def->columns.size());
        const RowRef ref{&table, table.rows.size() - 1};

        for (const JsonValue::Member& m : object.members()) {
            const QString path2 = keyPath(path, m.first);
            // Known keys fill their column. Keys listed in extras.nested are skipped here and read
            // by the caller.
            if (const Field* field = format.fieldForKey(m.first)) {
                QVariant value;
                if (readField(*field, m.second, path2, value))
                    ref.at(field->column) = value;
            } else if (!extras.nested.contains(m.first)) {
                unknownKey(m.second, path2, m.first, format, extras, what);
            }
        }
        // A required key that is absent gets this fault; a required key given as null was already
        // reported by readField.
        for (const Field& field : format.fields) {
            if (field.required && !object.member(field.key))
                fault(object, path, QStringLiteral("the required key \"%1\" is missing").arg(field.key));
        }
        // Runs after the member loop, so the id column holds the value read from the file.
        noteId(ref, format, object, path);
        return ref;
    }

    // When the key belongs to some other question format (the vocabulary), the message names the
    // column this table lacks. Otherwise it lists every key this object takes: its fields plus
    // extras.advertised when there is a vocabulary, or extras.nested when there is none.
    void unknownKey(const JsonValue& v, const QString& path, const QString& key, const ObjectFormat& format,
                    const Extras& extras, const QString& what) {
        if (const Field* other = extras.vocabulary ? extras.vocabulary->fieldForKey(key) : nullptr) {
            fault(v, path,
                  QStringLiteral("not allowed in %1: %2 has no %3 column")
                      .arg(what, format.table, other->column));
            return;
        }
        QStringList keys;
        for (const Field& f : format.fields)
            keys << f.key;
        keys << (extras.vocabulary ? extras.advertised : extras.nested);
        fault(v, path,
              QStringLiteral("unknown key \"%1\"; %2 takes %3")
                  .arg(key, what, keys.join(QStringLiteral(", "))));
    }

    // Ids must be unique within their table; the first place each id was seen
    // is kept for the message about the second.
    void noteId(const RowRef& ref, const ObjectFormat& format, const JsonValue& object, const QString& path) {
        // Tables without a key column, or whose format has no field for it, are not checked. Rows
        // whose id is NULL are skipped as well.
        const KeyColumn* key = keyColumnOf(format.table);
        const Field* field = key ? format.fieldForColumn(key->column) : nullptr;
        if (!field)
            return;
        const QVariant id = ref.at(key->column);
        if (!id.isValid())
            return;
        const QString idPath = keyPath(path, field->key);
        // Ids are tracked per table, so the same number may appear in two tables. Only the first
        // occurrence is recorded, and assignIds starts counting from these ids.
        QHash<qint64, QString>& seen = m_ids[ref.table];
        const auto it = seen.constFind(id.toLongLong());
        if (it != seen.constEnd()) {
            const JsonValue* v = object.member(field->key);
            fault(v ? *v : object, idPath,
                  QStringLiteral("%1 %2 is given twice in %3 (first at %4)")
                      .arg(field->key)
                      .arg(id.toLongLong())
                      .arg(format.table, it.value()));
            return;
        }
        seen.insert(id.toLongLong(), idPath);
    }

    // The top level may hold only format, version, the flat list keys, outline and tree. format
    // must be the string kFormatName, and version must be the integer kFormatVersion. Faults here
    // do not stop the lists from being read, so their faults are reported too.
    void readDocument(const JsonValue& doc) {
        const QString root = QStringLiteral("$");
        if (doc.type() != JsonValue::Type::Object) {
            fault(doc, root, QStringLiteral("expected an object, found %1").arg(doc.typeName()));
            return;
        }
        QStringList known{key::format, key::version};
        for (const ListFormat& l : flatLists())
            known << l.key;
        known << key::outline << key::tree;
        for (const JsonValue::Member& m : doc.members()) {
            if (!known.contains(m.first))
                fault(m.second, keyPath(root, m.first),
                      QStringLiteral("unknown key \"%1\"; the top level takes %2")
                          .arg(m.first, known.join(QStringLiteral(", "))));
        }

        const JsonValue* format = doc.member(key::format);
        if (!format)
            fault(doc, root,
                  QStringLiteral("the required key \"format\" is missing (it must be \"%1\")")
                      .arg(kFormatName));
        else if (format->type() != JsonValue::Type::String || format->toString() != kFormatName)
            fault(*format, keyPath(root, key::format), QStringLiteral("must be \"%1\"").arg(kFormatName));
        const JsonValue* version = doc.member(key::version);
        if (!version)
            fault(doc, root,
                  QStringLiteral("the required key \"version\" is missing (it must be %1)")
                      .arg(kFormatVersion));
        else if (version->type() != JsonValue::Type::Integer || version->toInteger() != kFormatVersion)
            fault(*version, keyPath(root, key::version),
                  QStringLiteral("this program reads version %1 only, found %2")
                      .arg(kFormatVersion)
                      .arg(version->typeName()));

        // Each flat list item becomes a row of its list's table. An empty Extras means no nested
        // keys are allowed.
        for (const ListFormat& l : flatLists()) {
            const QString path = keyPath(root, l.key);
            if (const auto* items = list(doc, l.key, root)) {
                for (size_t i = 0; i < items->size(); ++i)
                    readObject(items->at(i), itemPath(path, i), l.object, {},
                               QStringLiteral("an entry of %1").arg(l.key));
            }
        }
        // Top-level outline nodes get a NULL parent, while top-level tree nodes get kRootId as
        // their parent.
        if (const auto* items = list(doc, key::outline, root))
            readOutline(*items, keyPath(root, key::outline), QVariant());
        if (const auto* items = list(doc, key::tree, root))
            readTree(*items, keyPath(root, key::tree), qint64(kRootId));
    }

    // Reads depth-first. Each node's ICO_OUTLINE_ID is its parent's OUTLINE_ID as read. Outline
    // nodes never get ids from assignIds, so a child of a node without an id gets a NULL parent.
    void readOutline(const std::vector<JsonValue>& nodes, const QString& path, const QVariant& parentId) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const JsonValue& node = nodes[i];
            const QString nodePath = itemPath(path, i);
            const auto ref = readObject(node, nodePath, outlineNodeFormat(),
                                        {{key::outlineText, key::children}, nullptr, {}},
                                        QStringLiteral("an outline node"));
            if (!ref)
                continue;
            ref->at(QStringLiteral("ICO_OUTLINE_ID")) = parentId;
            const QVariant id = ref->at(QStringLiteral("OUTLINE_ID"));
            // The text goes into a separate row of kOutlineValueTable that carries the same
            // OUTLINE_ID. A null text still makes that row, with NULL text. A missing key, a wrong
            // type or active markup makes no row.
            if (const JsonValue* text = node.member(key::outlineText)) {
                if (!text->isNull() && text->type() != JsonValue::Type::String) {
                    fault(*text, keyPath(nodePath, key::outlineText),
                          QStringLiteral("expected a text, found %1").arg(text->typeName()));
                } else if (text->isNull() || acceptableMarkup(*text, keyPath(nodePath, key::outlineText))) {
                    Table& values = m_content.table(kOutlineValueTable);
                    BankContent::Row row(values.def->columns.size());
                    row[size_t(values.column(QStringLiteral("OUTLINE_ID")))] = id;
                    if (!text->isNull())
                        row[size_t(values.column(kOutlineValueColumn))] = text->toString();
                    values.rows.push_back(std::move(row));
                }
            }
            if (const auto* children = list(node, key::children, nodePath))
                readOutline(*children, keyPath(nodePath, key::children), id);
        }
    }

    // Parents are copied straight from the parent's TREE_ID as read, not through links, and tree
    // nodes are never queued for automatic ids.
    void readTree(const std::vector<JsonValue>& nodes, const QString& path, const QVariant& parentId) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const JsonValue& node = nodes[i];
            const QString nodePath = itemPath(path, i);
            const auto ref =
                readObject(node, nodePath, treeNodeFormat(), {{key::children, key::questions}, nullptr, {}},
                           QStringLiteral("a chapter tree node"));
            if (!ref)
                continue;
            ref->at(QStringLiteral("ICO_TREE_ID")) = parentId;
            const QVariant id = ref->at(QStringLiteral("TREE_ID"));
            if (const auto* children = list(node, key::children, nodePath))
                readTree(*children, keyPath(nodePath, key::children), id);

            // A node without questions, or with an empty list, needs no question kind.
            const auto* questions = list(node, key::questions, nodePath);
            if (!questions || questions->empty())
                continue;
            const JsonValue* kindValue = node.member(QStringLiteral("kind"));
            const QVariant kind = ref->at(QStringLiteral("LEVEL_TYPE"));
            if (kindValue && !kindValue->isNull() && !kind.isValid())
                continue; // the kind itself is faulty, reported already
            // A kind that is left out, null, or not a question kind gets this fault, and the
            // node's questions are skipped.
            if (!kind.isValid() || !isQuestionKind(kind.toLongLong())) {
                fault(*node.member(key::questions), keyPath(nodePath, key::questions),
                      QStringLiteral("questions belong to chapters of kind %1; this node's kind is %2")
                          .arg(questionKindList(),
                               kind.isValid() ? kind.toString() : QStringLiteral("not given")));
                continue;
            }
            // SUBJECT_ID is taken from this node as read; questions that leave out their own
            // subject inherit it.
            const Chapter chapter{id, ref->at(QStringLiteral("SUBJECT_ID")), int(kind.toLongLong())};
            readQuestions(*questions, keyPath(nodePath, key::questions), chapter, 1, std::nullopt);
        }
    }

    // Caches one format per kind. std::map keeps references stable across later inserts, so the
    // returned reference stays valid while recursion adds more formats.
    const ObjectFormat& questionFormatOf(int kind) {
        auto it = m_questionFormats.find(kind);
        if (it == m_questionFormats.end())
            it = m_questionFormats.emplace(kind, questionFormat(stemTableOf(kind))).first;
        return it->second;
    }

    void readQuestions(const std::vector<JsonValue>& items, const QString& path, const Chapter& chapter,
                       int level, std::optional<RowRef> parent) {
        const ObjectFormat& format = questionFormatOf(chapter.kind);
        const QString what = QStringLiteral("a %1 question").arg(kindLabel(chapter.kind));
        const QString optionTable = optionTableOf(chapter.kind);
        // -1 when the kind's stem table has no UPPER_LEVEL_ID column, meaning questions of that
        // kind cannot have sub-questions.
        const int upperColumn = m_content.table(format.table).column(QStringLiteral("UPPER_LEVEL_ID"));
        // "options" and "children" are always read, so that a misplaced list
        // gets a message about the kind rather than "unknown key".
        Extras extras{{key::options, key::children}, &allQuestionKeys(), {}};
        // advertised lists only the nested keys this kind really takes, so the unknown-key message
        // does not offer options or children where they would be faults.
        if (!optionTable.isEmpty())
            extras.advertised << key::options;
        if (upperColumn >= 0)
            extras.advertised << key::children;

        for (size_t i = 0; i < items.size(); ++i) {
            const JsonValue& item = items[i];
            const QString itemPath2 = itemPath(path, i);
            const auto ref = readObject(item, itemPath2, format, extras, what);
            if (!ref)
                continue;
            ref->at(QStringLiteral("TREE_ID")) = chapter.treeId;
            // A sub-question is linked to its parent row, and the parent's id is copied in once
            // ids are assigned. A top-level question points at kRootId.
            if (upperColumn >= 0) {
                if (parent)
                    m_links.push_back({*ref, upperColumn, *parent});
                else
                    ref->at(upperColumn) = qint64(kRootId);
            }
            // Only a left-out id is queued for assignment; an id given as null stays NULL.
            if (!item.member(QStringLiteral("id")))
                m_autoIds.push_back(*ref);
            // A left-out code becomes the question's 1-based position among its siblings, so the
            // third item gets LEVEL_CODE 3.
            if (!item.member(QStringLiteral("code")))
                ref->at(QStringLiteral("LEVEL_CODE")) = qint64(i + 1);
            // The subject is inherited only when the format has a subject field and the item
            // leaves the key out; an explicit null stays NULL.
            if (format.fieldForKey(QStringLiteral("subject")) && !item.member(QStringLiteral("subject")))
                ref->at(QStringLiteral("SUBJECT_ID")) = chapter.subject;

            const auto* options = list(item, key::options, itemPath2);
            const auto* children = list(item, key::children, itemPath2);
            const bool hasOptions = options && !options->empty();
            const bool hasChildren = children && !children->empty();
            // Options on a kind without an option table are reported and not read.
            if (hasOptions && optionTable.isEmpty()) {
                fault(*item.member(key::options), keyPath(itemPath2, key::options),
                      QStringLiteral("%1 questions have no options (kinds 1 to 4 do)")
                          .arg(kindLabel(chapter.kind)));
            } else if (hasOptions) {
                readOptions(*options, keyPath(itemPath2, key::options), optionTable, *ref);
            }
            // level counts from 1, so children are read only while level is below
            // questionLevels(kind). With 2 levels, a level-2 question's children would be level 3
            // and are refused. Without an UPPER_LEVEL_ID column, the message says the kind has no
            // sub-questions at all.
            if (hasChildren && level >= questionLevels(chapter.kind)) {
                fault(*item.member(key::children), keyPath(itemPath2, key::children),
                      upperColumn < 0
                          ? QStringLiteral("%1 questions have no sub-questions").arg(kindLabel(chapter.kind))
                          : QStringLiteral("%1 questions have at most %2 levels; this would be level %3")
                                .arg(kindLabel(chapter.kind))
                                .arg(questionLevels(chapter.kind))
                                .arg(level + 1));
            } else if (hasChildren) {
                readQuestions(*children, keyPath(itemPath2, key::children), chapter, level + 1, *ref);
            }
            // Links copy the parent's id as it stands, and only left-out ids are assigned, so an
            // explicit null id would leave every option and sub-question pointing at NULL.
            const JsonValue* id = item.member(QStringLiteral("id"));
            if ((hasOptions || hasChildren) && id && id->isNull())
                fault(*id, keyPath(itemPath2, QStringLiteral("id")),
                      QStringLiteral(
                          "a question with options or sub-questions needs an id (leave the key out to "
                          "have one given)"));
        }
    }

    void readOptions(const std::vector<JsonValue>& items, const QString& path, const QString& optionTable,
                     const RowRef& question) {
        // Each option's LEVEL_ID is linked to the question's key and resolved in assignIds.
        // Options take no nested keys.
        const ObjectFormat& format = optionFormatOf(optionTable);
        const int levelColumn = m_content.table(optionTable).column(QStringLiteral("LEVEL_ID"));
        for (size_t i = 0; i < items.size(); ++i) {
            const auto ref = readObject(items[i], itemPath(path, i), format, {}, QStringLiteral("an option"));
            if (!ref)
                continue;
            m_links.push_back({*ref, levelColumn, question});
            if (!items[i].member(QStringLiteral("id")))
                m_autoIds.push_back(*ref);
        }
    }

    // A std::map cache for the same reason as questionFormatOf: returned references survive later
    // inserts.
    const ObjectFormat& optionFormatOf(const QString& table) {
        auto it = m_optionFormats.find(table);
        if (it == m_optionFormats.end())
            it = m_optionFormats.emplace(table, optionFormat(table)).first;
        return it->second;
    }

    // Left-out ids count on from the largest id the file gives in that table,
    // in document order, so they never collide with a given one.
    void assignIds() {
        // For each table, the first assigned id is one above the largest id the file gives there,
        // or 1 when it gives none. Counting continues in queue order, so with given ids 4 and 9
        // the left-out ones become 10, 11 and so on.
        std::map<const Table*, qint64> next;
        for (const RowRef& ref : m_autoIds) {
            auto it = next.find(ref.table);
            if (it == next.end()) {
                qint64 largest = 0;
                for (const qint64 id : m_ids.value(ref.table).keys())
                    largest = qMax(largest, id);
                it = next.emplace(ref.table, largest + 1).first;
            }
            ref.at(keyColumnOf(ref.table->def->name)->column) = it->second++;
        }
        // Links are resolved only after every id is set, so a link to a row whose id was left out
        // receives the assigned value.
        for (const Link& link : m_links)
            link.from.at(link.column) = link.to.at(keyColumnOf(link.to.table->def->name)->column);
    }

    BankContent m_content;
    std::vector<JsonFault>& m_faults;
    // For each table, every id given in the document with the path where it first appeared. Used
    // both to detect duplicates and as the base for assigned ids.
    QHash<const Table*, QHash<qint64, QString>> m_ids;
    // Rows whose id key was left out, in document order.
    std::vector<RowRef> m_autoIds;
    // Column-to-id links filled in by assignIds.
    std::vector<Link> m_links;
    std::map<int, ObjectFormat> m_questionFormats;
    std::map<QString, ObjectFormat> m_optionFormats;
};

} // namespace

// A fresh reader is made for each call, so rows, ids and cached formats never carry over between
// documents.
std::optional<BankContent> readBankDocument(const JsonValue& document, std::vector<JsonFault>& faults) {
    return DocumentReader(faults).read(document);
}

std::optional<BankContent> readBankJson(const QByteArray& utf8, std::vector<JsonFault>& faults) {
    JsonSyntaxError error;
    const std::optional<JsonValue> document = parseJson(utf8, &error);
    if (!document) {
        // A syntax error becomes a single fault with an empty path, and a document that does not
        // parse is not read at all.
        faults.push_back({QString(), error.line, error.column, error.message});
        return std::nullopt;
    }
    return readBankDocument(*document, faults);
}

} // namespace orlendo::authoring
