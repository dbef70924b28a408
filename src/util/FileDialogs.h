#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orlendo {

// The file dialogs of the backup and restore windows. An empty result means
// the user cancelled.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& file, const QString& filter);

// Test hook: the next file dialog shows nothing and returns `fileName`
// (an empty text answers as a cancelled dialog). Answers are used in order.
class FileDialogHooks {
public:
    static void setNextFileName(const QString& fileName);
    // The captions of the dialogs answered from the queue, oldest first.
    static QStringList askedCaptions();
    static void reset();
};

} // namespace orlendo
