/*
 * Wraps the platform open and save file dialogs so that tests can answer them. While the shared
 * queue holds names, each call takes the oldest one and records its caption instead of showing
 * anything. Once the queue is empty, the real QFileDialog runs. The queue and the captions live in
 * one function-local static, which reset() replaces as a whole.
 */
#include "util/FileDialogs.h"

#include <QFileDialog>
#include <QQueue>

#include <optional>

namespace orlendo {

namespace {

struct HookState {
    QQueue<QString> fileNames;
    QStringList captions;
};

HookState& hooks() {
    static HookState state;
    return state;
}

std::optional<QString> answerFromHooks(const QString& caption) {
    HookState& h = hooks();
    if (h.fileNames.isEmpty())
        return std::nullopt;
    // A caption is recorded only when a queued name answers the dialog.
    h.captions << caption;
    return h.fileNames.dequeue();
}

} // namespace

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    if (std::optional<QString> answer = answerFromHooks(caption))
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& file, const QString& filter) {
    if (std::optional<QString> answer = answerFromHooks(caption))
        return *answer;
    return QFileDialog::getSaveFileName(parent, caption, file, filter);
}

void FileDialogHooks::setNextFileName(const QString& fileName) {
    // A null argument is queued as an empty text, so the answer is the empty result that stands
    // for a cancel.
    hooks().fileNames.enqueue(fileName.isNull() ? QStringLiteral("") : fileName);
}

QStringList FileDialogHooks::askedCaptions() {
    return hooks().captions;
}

void FileDialogHooks::reset() {
    hooks() = HookState();
}

} // namespace orlendo
