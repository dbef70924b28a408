/*
 * Shared helpers for render, count and preview: option checks, chapter lookup and building a
 * ChapterRequest. openChapterRequest validates --function, then opens the bank, then looks up
 * --tree as a third-level node of the chapter tree. Only after that does it fill in the kind and
 * the answer option lists. A chapter that is not found is reported here, and the caller only sees
 * null.
 */
#include "cmd_render_common.h"

#include "storage/BaseData.h"

#include "Console.h"
#include "Subcommand.h"

namespace orlendo::bank {

// The value is trimmed before the check, so " 3 " becomes "3". The error message quotes the
// untrimmed value.
QString listCodeOption(const Arguments& args, const QString& option, const QString& fallback) {
    if (!args.has(option))
        return fallback;
    const QString code = args.value(option).trimmed();
    static const QStringList codes{QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4")};
    if (!codes.contains(code))
        throw UsageError(QStringLiteral("%1 needs 9 (the question bank) or 1 to 4 (collection, notes, wrong "
                                        "answers, search results), not \"%2\"")
                             .arg(option, args.value(option)));
    return code;
}

int kindOption(const Arguments& args, const QString& option, int fallback) {
    // Accepts any whole number of at least 0. The fallback applies when the option is absent.
    return int(args.integer(option, fallback, 0));
}

// The triple self-join accepts only a node whose grandparent has ICO_TREE_ID -1, which is a
// third-level node. A root's child's child matches; the root itself and its children do not. Text
// that is not a number matches nothing.
std::optional<BankChapter> findChapter(Database& db, const QString& treeId) {
    bool numeric = false;
    const qint64 id = treeId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    Query row =
        db.query(QStringLiteral("select c.TREE_ID, c.LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE c, "
                                "ICOM_QUESTION_TREE_TABLE g, ICOM_QUESTION_TREE_TABLE s where c.TREE_ID=? "
                                "and g.TREE_ID=c.ICO_TREE_ID and s.TREE_ID=g.ICO_TREE_ID and "
                                "s.ICO_TREE_ID=-1"),
                 {id});
    if (!row.next())
        return std::nullopt;
    return BankChapter{row.value(0).toText(), int(row.value(1).toInt())};
}

int notAChapter(const QString& command, const QString& treeId, const QString& bank) {
    printErr(QStringLiteral("orlendo-bank %1: %2 is not a chapter of %3 (a chapter is a node of the third "
                            "level of the chapter tree)")
                 .arg(command, treeId, bank));
    return kExitUsageOrIo;
}

std::unique_ptr<ChapterRequest> openChapterRequest(const Arguments& args, const QString& command) {
    auto request = std::make_unique<ChapterRequest>();
    const QString bank = args.positional(QStringLiteral("BANK"));
    // The empty fallback is never returned, because every caller requires --function.
    request->functionType = listCodeOption(args, QStringLiteral("--function"), {});
    request->db = Database::open(bank);
    const std::optional<BankChapter> chapter =
        findChapter(*request->db, args.value(QStringLiteral("--tree")));
    if (!chapter) {
        notAChapter(command, args.value(QStringLiteral("--tree")), bank);
        return nullptr;
    }
    request->chapter = *chapter;
    // Without --kind the chapter's own LEVEL_TYPE is used.
    request->levelType = kindOption(args, QStringLiteral("--kind"), chapter->levelType);
    request->lstAnswerInfo = makeAnswerOptionLists();
    return request;
}

} // namespace orlendo::bank
