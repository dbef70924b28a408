#pragma once

#include "app/ChapterCatalog.h"

#include <QStringList>

namespace orlendo {

class Database;

// Counts a chapter's entries of a review list for the chapter list: the list
// renderer of the chapter's kind in count-only mode (`MyShouCangListView`),
// -1 for a kind without one. Both arguments must outlive the counter.
ReviewListCounter reviewListCounter(Database& db, const QStringList& lstAnswerInfo);

} // namespace orlendo
