/*
 * Holds rules on bank rows: the key column of each table, which chapter kinds are valid and which
 * hold questions, and how many levels a question of a kind may have. It also gives two helpers for
 * linking rows by id. idKey turns SQL values into text keys that compare the way SQL equality
 * does. levelsOf uses such keys to give each row its depth below the root, or a marker for a
 * broken chain.
 */
#include "storage/authoring/BankRules.h"

#include "storage/Schema.h"

#include <QHash>

#include <cmath>

namespace orlendo::authoring {

const std::vector<KeyColumn>& keyColumns() {
    // Built once by a lambda that runs immediately. Stem and option tables come from
    // questionKinds(), so a kind without an option table adds only its stem key. The last two keys
    // are not required.
    static const std::vector<KeyColumn> keys = [] {
        std::vector<KeyColumn> k{
            {QStringLiteral("ICOM_QUESTION_TREE_TABLE"), QStringLiteral("TREE_ID"), true}};
        for (const int kind : questionKinds()) {
            k.push_back({stemTableOf(kind), QStringLiteral("LEVEL_ID"), true});
            if (!optionTableOf(kind).isEmpty())
                k.push_back({optionTableOf(kind), QStringLiteral("QUESTION_ID"), true});
        }
        k.push_back({QStringLiteral("ICOM_OUTLINE_TABLE"), QStringLiteral("OUTLINE_ID"), true});
        // One section text per outline node.
        k.push_back({QStringLiteral("ICOM_OUTLINE_VALUE_TABLE"), QStringLiteral("OUTLINE_ID"), true});
        k.push_back({QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"), QStringLiteral("SUBJECT_TYPE_ID"), true});
        k.push_back({QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"), QStringLiteral("CONFIG_ID"), true});
        k.push_back({QStringLiteral("QBEX_EXAM_TYPE"), QStringLiteral("EXAM_TYPE_ID"), true});
        k.push_back({QStringLiteral("QBEX_EXAM_CONFIG"), QStringLiteral("EXAM_ID"), false});
        k.push_back({QStringLiteral("QBEX_CHILD_SUBJECT"), QStringLiteral("CHILD_ID"), false});
        return k;
    }();
    return keys;
}

const KeyColumn* keyColumnOf(const QString& table) {
    for (const KeyColumn& k : keyColumns()) {
        if (k.table.compare(table, Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

bool isKnownChapterKind(qint64 kind) {
    return kind >= 0 && kind <= 9;
}

// The range check must come first: hasStemTable takes an int, so a large qint64 would otherwise be
// cut down to a small value before the lookup.
bool isQuestionKind(qint64 kind) {
    return isKnownChapterKind(kind) && hasStemTable(int(kind));
}

int questionLevels(int kind) {
    switch (kind) {
    case kind::Single:
    case kind::Multiple:
        return 1;
    case kind::English:
        return 3;
    default:
        // Any other kind with a stem table has two levels. A kind without a stem table gets 0.
        return hasStemTable(kind) ? 2 : 0;
    }
}

QString idKey(const QVariant& v) {
    if (!v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("i%1").arg(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        // A whole double below 9e15 gets the integer key, so 5.0 and 5 both give "i5". 5.5 gives
        // "d5.5" with up to 17 significant digits. A text "5" gives "t5" and never matches the
        // number.
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            return QStringLiteral("i%1").arg(qint64(d));
        return QStringLiteral("d%1").arg(d, 0, 'g', 17);
    }
    case QMetaType::QByteArray:
        return QStringLiteral("b") + QString::fromLatin1(v.toByteArray().toHex());
    default:
        return QStringLiteral("t") + v.toString();
    }
}

std::vector<int> levelsOf(const std::vector<QString>& ids, const std::vector<QString>& parents,
                          const QString& rootKey) {
    constexpr int kUnknown = -2;
    constexpr int kMissing = 0;
    constexpr int kLoop = -1;
    const size_t n = ids.size();
    QHash<QString, size_t> rowOf;
    for (size_t i = 0; i < n; ++i) {
        if (!ids[i].isEmpty() && !rowOf.contains(ids[i]))
            rowOf.insert(ids[i], i);
    }
    std::vector<int> level(n, kUnknown);
    std::vector<bool> onPath(n, false);
    std::vector<size_t> path;
    for (size_t start = 0; start < n; ++start) {
        if (level[start] != kUnknown)
            continue;
        // Climb until the chain reaches the root, a row whose level is known,
        // a missing parent or a row already on the way.
        int above = kUnknown; // level of the row above the topmost row of the path
        size_t row = start;
        while (above == kUnknown) {
            path.push_back(row);
            onPath[row] = true;
            const auto up = rowOf.constFind(parents[row]);
            // The tests run in this order: root, missing parent, parent already on this path (a
            // loop), parent whose level is known. Only a parent not yet visited continues the
            // climb. With a loop, every row of the path gets -1, including rows that only lead
            // into it.
            if (parents[row] == rootKey)
                above = 0;
            else if (parents[row].isEmpty() || up == rowOf.constEnd())
                above = kMissing;
            else if (onPath[*up])
                above = kLoop;
            else if (level[*up] != kUnknown)
                above = level[*up];
            else
                row = *up;
        }
        // A missing parent and a root parent both leave above at 0, so the root case is told apart
        // by the topmost row's own parent. Example: C under B, B under A, A under the root.
        // Starting at C, the path is C, B, A and above is 0; walking back, A, B and C get 1, 2 and
        // 3.
        const bool reaches = parents[path.back()] == rootKey || above > 0;
        int next = above;
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            // A chain that does not reach the root copies its marker, 0 or -1, to every row of the
            // path. This includes a chain that joined a row already marked 0 or -1.
            level[*it] = reaches ? ++next : above;
            onPath[*it] = false;
        }
        path.clear();
    }
    return level;
}

} // namespace orlendo::authoring
