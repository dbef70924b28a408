/*
 * Maps each JSON key of the bank authoring format to a column and a value type, using static
 * tables built on first use. Flat lists, outline nodes and tree nodes have fixed field lists. A
 * question's fields are the part of allQuestionKeys whose columns the stem table's schema
 * definition has, kept in allQuestionKeys order. Options have a fixed field list, and the caller
 * passes in their table. ObjectFormat finds a field by exact JSON key or by column name, ignoring
 * case.
 */
#include "storage/authoring/BankFormat.h"

#include "storage/Schema.h"

namespace orlendo::authoring {

namespace {

const QString kTreeTable = QStringLiteral("ICOM_QUESTION_TREE_TABLE");
const QString kOutlineTable = QStringLiteral("ICOM_OUTLINE_TABLE");

// Builds an Integer field. Only this helper can mark a field required, so every field made by
// text() is optional.
Field integer(const char* key, const char* column, bool required = false) {
    return {QString::fromLatin1(key), QString::fromLatin1(column), FieldType::Integer, required};
}
Field text(const char* key, const char* column) {
    return {QString::fromLatin1(key), QString::fromLatin1(column), FieldType::Text};
}

} // namespace

// Linear search in export order. The key must match exactly, case included, and the first match
// wins. Returns nullptr when no field has the key.
const Field* ObjectFormat::fieldForKey(const QString& key) const {
    for (const Field& f : fields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

// Unlike fieldForKey, this compares columns ignoring case, which matches how SQLite treats column
// names.
const Field* ObjectFormat::fieldForColumn(const QString& column) const {
    for (const Field& f : fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// The vector is built once, on the first call. Every caller gets a reference to the same static
// object for the life of the program.
const std::vector<ListFormat>& flatLists() {
    static const std::vector<ListFormat> lists{
        {QStringLiteral("kemu"), {QStringLiteral("kemu"), {text("ID", "ID"), text("MZ", "MZ")}}},
        {QStringLiteral("geshu"), {QStringLiteral("geshu"), {integer("ID", "ID")}}},
        {QStringLiteral("subjectTypes"),
         {QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"),
          {integer("id", "SUBJECT_TYPE_ID", true), text("title", "SUBJECT_TYPE_TITLE"),
           integer("parent", "UP_SUBJECT_TYPE_ID")}}},
        {QStringLiteral("typeConfigs"),
         {QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"),
          {integer("config", "CONFIG_ID", true), integer("subjectType", "SUBJECT_TYPE_ID")}}},
        {QStringLiteral("examTypes"),
         {QStringLiteral("QBEX_EXAM_TYPE"),
          {integer("id", "EXAM_TYPE_ID", true), text("name", "EXAM_TYPE_NAME")}}},
        {QStringLiteral("examConfigs"),
         {QStringLiteral("QBEX_EXAM_CONFIG"),
          {integer("examId", "EXAM_ID"), integer("examType", "EXAM_TYPE_ID", true),
           integer("childValue", "CHILD_VALUE"), integer("config", "CONFIG_ID"),
           integer("number", "EXAM_NUMBER"), integer("score", "SCROE")}}},
        {QStringLiteral("childSubjects"),
         {QStringLiteral("QBEX_CHILD_SUBJECT"),
          {integer("id", "CHILD_ID"), integer("subject", "SUBJECT_ID"), text("name", "CHILD_NAME"),
           integer("value", "CHILD_VALUE")}}},
    };
    return lists;
}

const ObjectFormat& outlineNodeFormat() {
    static const ObjectFormat format{kOutlineTable,
                                     {integer("id", "OUTLINE_ID", true), text("title", "OUTLINE_TITLE")}};
    return format;
}

const ObjectFormat& treeNodeFormat() {
    // The order field is written out in full rather than through integer(), so that it can take
    // FieldType::Number.
    static const ObjectFormat format{
        kTreeTable,
        {integer("id", "TREE_ID", true),
         text("title", "TREE_TITLE"),
         integer("subject", "SUBJECT_ID"),
         integer("kind", "LEVEL_TYPE"),
         {QStringLiteral("order"), QStringLiteral("ORDERNUMBER"), FieldType::Number},
         integer("childValue", "CHILD_VALUE")}};
    return format;
}

// The empty table name means no row is ever written through this format directly. questionFormat
// copies its fields from here.
const ObjectFormat& allQuestionKeys() {
    static const ObjectFormat format{
        QString(),
        {integer("id", "LEVEL_ID"), integer("code", "LEVEL_CODE"), integer("config", "CONFIG_ID"),
         integer("subject", "SUBJECT_ID"), text("text", "LEVEL_VALUE"), text("explain", "EXPLAIN_VALUE"),
         integer("type", "LEVEL_TYPE"), text("answer", "ANSWER"), integer("answerCount", "ANSWER_COUNT")}};
    return format;
}

// Example: a stem table whose definition lacks ANSWER_COUNT yields every key except answerCount,
// in the same order. A table that findTable does not know yields a format with no fields.
ObjectFormat questionFormat(const QString& stemTable) {
    ObjectFormat format{stemTable, {}};
    const TableDef* table = findTable(stemTable);
    const QStringList columns = table ? table->columnNames() : QStringList();
    for (const Field& f : allQuestionKeys().fields) {
        if (columns.contains(f.column, Qt::CaseInsensitive))
            format.fields.push_back(f);
    }
    return format;
}

ObjectFormat optionFormat(const QString& optionTable) {
    return {optionTable,
            {integer("id", "QUESTION_ID"),
             text("code", "QUESTION_CODE"),
             text("text", "QUESTION_VALUE"),
             {QStringLiteral("right"), QStringLiteral("IF_RIGHT"), FieldType::Flag}}};
}

} // namespace orlendo::authoring
