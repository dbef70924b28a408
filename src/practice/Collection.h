#pragma once

#include <QString>

namespace orlendo {

class Database;

// Captions of the collect and notes buttons under each question. The collect caption is the
// question's collected state as the page shows it.
inline const QString kCollectCaption = QStringLiteral("收藏本题");
inline const QString kUncollectCaption = QStringLiteral("取消收藏");
inline const QString kAddNoteCaption = QStringLiteral("添加笔记");
inline const QString kViewNoteCaption = QStringLiteral("查看笔记");

struct CollectedQuestion {
    qint64 levelId = 0;
    int levelType = 0; // the chapter's question kind
    qint64 treeId = 0; // the chapter
};

enum class CollectChange { Collected, Uncollected };

// The collect button: with the caption "收藏本题" the question joins the collection and its
// chapter the collection's list tree; with any other caption it leaves the collection, and tree
// rows left without entries go. Either way in one transaction: a failing statement changes
// nothing (the error is passed on). A read-only bank gives Database::kReadOnlyMessage.
CollectChange toggleCollect(Database& db, const QString& shownCaption, const CollectedQuestion& question);

// The notes caption after a visit to the notes window: whether the question (of the chapter's
// kind) has a note now.
QString notesCaption(Database& db, qint64 levelId, int levelType);

} // namespace orlendo
