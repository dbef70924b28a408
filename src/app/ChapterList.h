#pragma once

#include "app/MainState.h"

#include <QTableWidget>

#include <vector>

namespace orlendo {

// The chapter list `LV`: one row per chapter with its label, title and
// question count. Each row owns its TListItemContent.
class ChapterList : public QTableWidget {
    Q_OBJECT
public:
    explicit ChapterList(QWidget* parent = nullptr);

    // Replaces the rows; the first row becomes the focused one.
    void fill(const std::vector<TListItemContent>& chapters);
    void clearItems();
    const TListItemContent* contentAt(int row) const;
    const TListItemContent* selectedContent() const;

    // Backgrounds of rows with an even index (0, 2, ...); odd rows use the button face.
    static const QColor kEvenRowColour;
    // Text of the focused row (bold).
    static const QColor kFocusedTextColour;

Q_SIGNALS:
    // A chapter was double-clicked, or Enter pressed on it.
    void chapterChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orlendo
