#pragma once

#include <QString>
#include <QStringList>

namespace orlendo {

class Database;

// The window that shows the preview: the error feedback window previews
// fewer past-exam forms (1, 2, 3 and 7) than the notes window (also 8).
enum class PreviewWindow { Notes, Feedback };

// The body of the question preview of the notes and feedback windows: the
// question with its options (a case sub-question under its case text, a
// letter row under its group's text), without action bar, answer block or
// page commands. A question that has no preview of its own (English items,
// free-text past-exam rows ...) shows its text alone; an id that is not a
// question of that kind gives an empty body.
QString questionPreview(Database& db, const QStringList& lstAnswerInfo, int kind, const QString& questionId,
                        PreviewWindow window = PreviewWindow::Notes);

} // namespace orlendo
