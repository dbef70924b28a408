/*
 * Builds a counter closure that renders one chapter's review list in count-only mode and returns
 * its count.
 */
#include "app/ReviewListCount.h"

#include "render/RenderContext.h"
#include "render/RendererChoice.h"

namespace orlendo {

ReviewListCounter reviewListCounter(Database& db, const QStringList& lstAnswerInfo) {
    // Both are captured by reference, so db and lstAnswerInfo must still exist whenever the
    // counter runs.
    return [&db, &lstAnswerInfo](const QString& listCode, const QString& levelType, const QString& treeId) {
        int unusedOrderNum = 0; // count-only mode numbers nothing
        RenderContext ctx{db, lstAnswerInfo, listCode, unusedOrderNum};
        // The level type arrives as text; toInt gives 0 for text that is not a number.
        return MyShouCangListView(ctx, levelType.toInt(), treeId);
    };
}

} // namespace orlendo
