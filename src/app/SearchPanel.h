#pragma once

#include "storage/BaseData.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace orlendo {

// The search box over the chapter tree (`pnlSearch`), shown for the search list only: the text
// to find, one check box per question kind in two columns, the button "查找", and while a search
// runs its progress (Esc cancels it).
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr);

    // One unticked box per entry, in list order: even entries on the left, odd ones on the right.
    void IniCreateSearchProblemType(const QVector<TProblemTypeAndCountInfo>& types);
    // Appends the kind code of every ticked box, in the order the boxes were made.
    void GetSearchProblemTypeOfChecked(QStringList& codes) const;
    QList<QCheckBox*> kindBoxes() const { return m_boxes; }

    // While searching the button is off and the progress row shows.
    void setSearching(bool searching);
    bool isSearching() const { return m_searching; }
    void setProgress(int done, int total);

    QLabel* lblFind;
    QLineEdit* Edit1;
    QWidget* pnlProblemType;
    QPushButton* Button1;
    QWidget* pnlProgress;
    QProgressBar* progressBar;

Q_SIGNALS:
    void searchRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeKindBoxes();
    void fitHeight();

    QList<QCheckBox*> m_boxes;
    QShortcut* m_cancelKey;
    bool m_searching = false;
};

} // namespace orlendo
