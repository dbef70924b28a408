#pragma once

// Markup pieces that several renderers share: display numbers, option lines,
// answer blocks, drop-downs of letters, section headings and the action bar.
// Values from rows are inserted as they stand: question texts carry their own markup.

#include "render/PageRows.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace orlendo {

struct RenderContext;
class ActionBar;

// ---- numbers and explanations

// Bank text placed inside a double-quoted attribute (an option letter as an input's value): a quote
// or angle bracket in it must not end the attribute or start markup.
QString attributeText(const QString& text);

// Review pages number their questions 1, 2, 3 ... across the page.
QString nextOrderNumber(RenderContext& ctx);

// An explanation that contains "null" or is exactly "略" means there is none.
bool hasNoExplanation(const QString& explanation);
// "无" for an explanation that is blank after trimming, otherwise the text itself.
QString explanationOrNone(const QString& explanation);

// ---- option lines and the right answer

enum class AnswerInput {
    Single,  // radio inputs calling selectAnswer
    Several, // checkboxes calling selectCheckboxAnswer
    None,    // no inputs at all
};

// Blanks between the onclick value and name=: one in most pages, two in some.
enum class NameGap { OneBlank, TwoBlanks };

// The right answer: the letters of the options marked right, in option order.
struct RightAnswer {
    QString letters;
    bool any = false; // some option is marked right
};
RightAnswer rightAnswerOf(const std::vector<OptionRow>& options);

// One option line per option of question Q, shown as number N.
void appendOptionLines(QString& page, const std::vector<OptionRow>& options, AnswerInput input, NameGap gap,
                       const QString& N, const QString& Q);

// ---- answer blocks (hidden until the show-answer button opens them)

// Backgrounds of the answer blocks.
inline constexpr QStringView kAnswerBlue = u";background-color:#CCE7F5";
inline constexpr QStringView kAnswerPale = u";background-color:#eff9ff";
inline constexpr QStringView kAnswerPlain = u"";

// "<DIV style="DISPLAY: none" + background + "" id=answer_result_" Q " class=Answer value=""
void appendAnswerBlockStart(QString& page, QStringView background, const QString& Q);

// Right answer R and, unless the explanation says there is none, the explanation.
void appendAnswerBlock(QString& page, QStringView background, const QString& Q, const QString& R,
                       const QString& explanation);

// Right letter(s) A and always an explanation ("无" when blank), on the pale background;
// `end` follows "</p></DIV>".
void appendLetterAnswerBlock(QString& page, const QString& Q, const QString& A, const QString& explanation,
                             QStringView end);

// The model answer of a free-text question; the value attribute stays empty.
void appendModelAnswerBlock(QString& page, const QString& Q, const QString& modelAnswer);

// ---- question text

// The hidden result marker of question Q, closing the question's text span.
void appendResultMarker(QString& page, const QString& Q);
// "<p>" N "、&nbsp&nbsp" text "</p>" and the result marker of Q.
void appendNumberedText(QString& page, const QString& N, const QString& text, const QString& Q);

// ---- a question with options, in a box of its own

struct ChoiceForm {
    QStringView spanStart; // markup before the text span's id value
    QString optionsSql;    // options of one question, its id bound
    AnswerInput input;
    NameGap gap;
    // Without options, show the explanation as stored in place of the answer block.
    bool explainWithoutOptions = false;
};

// The text span (spanStart, Q, ">", the numbered text), the option lines, the
// action bar and the answer block (only when an option is marked right).
void appendChoiceQuestionBody(QString& page, PageRows& rows, ActionBar& bar, const ChoiceForm& form,
                              const StemRow& question, const QString& N);

// The same in a box of its own: "<div class="wk"  style="font-size:16px" id = point_" N,
// the body (spanStart then starts with ">") and the "</div>" that closes the box.
void appendChoiceQuestion(QString& page, PageRows& rows, ActionBar& bar, const ChoiceForm& form,
                          const StemRow& question, const QString& N);

// ---- drop-downs of letters

// The letters a group offers: entry `count` of lstAnswerInfo. A count below
// 0 offers none, one above the last entry offers every letter there is.
QString answerOptionList(const QStringList& lstAnswerInfo, qint64 count);

// A drop-down that marks the answer and reports "http://stat" N "_" Q.
void appendReportingSelect(QString& page, const QString& N, const QString& Q, const QString& letters);
// A drop-down without change handler; `start` is its markup up to the id value.
inline constexpr QStringView kSilentSelectStart = u"<select name=\"cars\"  id=\"problem_";
void appendSilentSelect(QString& page, QStringView start, const QString& Q, const QString& letters);

// ---- section heading

// The two spellings of the title lookup (they differ in one blank).
extern const QString kSectionTitleSql;
extern const QString kLaterSectionTitleSql;

// The title of the question type of a configuration; no value when the
// configuration has no title row.
std::optional<QString> sectionTitle(PageRows& rows, const QString& sql, const QString& configId);
// "<div style="font-size:18px"><p><b>" title "</b></p></div>", or nothing when there is no title.
void appendSectionHeading(QString& page, PageRows& rows, const QString& sql, const QString& configId);

// ---- action bar

// The two copies of the bar differ in the blanks after class="button".
enum class ActionBarCopy { ReviewList, QuestionBank };

// The four buttons under question Q: show answer, collect, error feedback, note.
QString PublicFourButton(const QString& Q, const QString& collectCaption, const QString& noteCaption,
                         ActionBarCopy copy);
// The same, appended to a page.
void appendPublicFourButton(QString& page, const QString& Q, const QString& collectCaption,
                            const QString& noteCaption, ActionBarCopy copy);

// The bars of one page, with their captions: "取消收藏" for a question in the
// collection, "查看笔记" for one with a note, among the list rows of kind K.
// The rows are read once per page, when the first bar is built.
class ActionBar {
public:
    ActionBar(Database& db, int K, ActionBarCopy copy) : m_db(db), m_K(K), m_copy(copy) {}
    void append(QString& page, const QString& Q);

private:
    void load();
    Database& m_db;
    int m_K;
    ActionBarCopy m_copy;
    bool m_loaded = false;
    QSet<QString> m_collected;
    QSet<QString> m_noted;
};

} // namespace orlendo
