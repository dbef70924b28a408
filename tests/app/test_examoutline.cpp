/*
 * Tests examOutlineTree and examOutlineText on temporary banks. Sections nest by parent id, with
 * siblings in row order. Rows whose parent chain never reaches a root are dropped. Leaf text is
 * read by section id. The shape helper turns a tree into one string and checks along the way that
 * each node's level equals its depth.
 */
#include "app/ExamOutline.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// QVariant() stores null for the id or the parent; the tests use a null parent for a root.
void addSection(Database& db, const QVariant& id, const QVariant& parent, const QString& title) {
    db.insertRow(QStringLiteral("ICOM_OUTLINE_TABLE"), {{QStringLiteral("OUTLINE_ID"), id},
                                                        {QStringLiteral("ICO_OUTLINE_ID"), parent},
                                                        {QStringLiteral("OUTLINE_TITLE"), title}});
}

// "title(child child ...)" for a quick whole-tree comparison, with levels checked on the way.
QString shape(const std::vector<OutlineNode>& nodes, int level = 0) {
    QStringList parts;
    for (const OutlineNode& node : nodes) {
        // A wrong level returns a message instead of the shape, so the comparison fails and names
        // the node.
        if (node.level != level)
            return QStringLiteral("level %1 at %2").arg(node.level).arg(node.title);
        // Example: A with children A1 (holding A1a) and A2 gives "A(A1(A1a) A2)".
        parts << (node.children.empty()
                      ? node.title
                      : node.title + QLatin1Char('(') + shape(node.children, level + 1) + QLatin1Char(')'));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestExamOutline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionsNestByParentInRowOrder();
    void rowsWithoutAReachableParentAreLeftOut();
    void leafTextComesFromTheValueTable();
};

void TestExamOutline::sectionsNestByParentInRowOrder() {
    TempBank bank(R"json({ "format": "orlendo-bank", "version": 1, "outline": [
        { "id": 1, "title": "A", "children": [
            { "id": 11, "title": "A1", "children": [ { "id": 111, "title": "A1a", "text": "<p>x</p>" } ] },
            { "id": 12, "title": "A2" } ] },
        { "id": 2, "title": "B" } ] })json");
    const std::vector<OutlineNode> roots = examOutlineTree(bank.db());
    QCOMPARE(shape(roots), QStringLiteral("A(A1(A1a) A2) B"));
    // Ids are optional, so they are compared as std::optional<qint64>.
    QCOMPARE(roots[0].id, std::optional<qint64>(1));
    QCOMPARE(roots[0].children[0].children[0].id, std::optional<qint64>(111));

    // Siblings follow the rows, not the ids.
    TempBank reversed;
    // Ids go in as 9, 3, 1, 2. The expected shape lists root 9 before 2 and child 3 before 1, the
    // order they were inserted.
    addSection(reversed.db(), 9, QVariant(), QStringLiteral("first"));
    addSection(reversed.db(), 3, 9, QStringLiteral("first.1"));
    addSection(reversed.db(), 1, 9, QStringLiteral("first.2"));
    addSection(reversed.db(), 2, QVariant(), QStringLiteral("second"));
    QCOMPARE(shape(examOutlineTree(reversed.db())), QStringLiteral("first(first.1 first.2) second"));
}

void TestExamOutline::rowsWithoutAReachableParentAreLeftOut() {
    TempBank bank;
    Database& db = bank.db();
    addSection(db, 1, QVariant(), QStringLiteral("root"));
    // Only "root" and "no id" remain. Parent 77 does not exist, the pair 3 and 4 and the
    // self-parented 5 never reach a null-parent row, and the row without an id still hangs under
    // root 1.
    addSection(db, 2, 77, QStringLiteral("orphan")); // parent missing
    addSection(db, 3, 4, QStringLiteral("loop-a"));  // 3 and 4 are each other's parent
    addSection(db, 4, 3, QStringLiteral("loop-b"));
    addSection(db, 5, 5, QStringLiteral("self"));           // its own parent
    addSection(db, QVariant(), 1, QStringLiteral("no id")); // child without an id of its own
    QCOMPARE(shape(examOutlineTree(db)), QStringLiteral("root(no id)"));
}

void TestExamOutline::leafTextComesFromTheValueTable() {
    TempBank bank(R"json({ "format": "orlendo-bank", "version": 1, "outline": [
        { "id": 1, "title": "A", "children": [
            { "id": 11, "title": "A1", "text": "<p>药品管理法</p>" },
            { "id": 12, "title": "A2" } ] } ] })json");
    // Section 12 has no text and gives an empty string; a missing id also gives an empty string
    // without a lookup by id.
    QCOMPARE(examOutlineText(bank.db(), 11), QStringLiteral("<p>药品管理法</p>"));
    QCOMPARE(examOutlineText(bank.db(), 12), QString());
    QCOMPARE(examOutlineText(bank.db(), std::nullopt), QString());
}

QTEST_GUILESS_MAIN(TestExamOutline)
#include "test_examoutline.moc"
