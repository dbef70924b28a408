/*
 * Generates a complete synthetic question bank in a new bank file. createSyntheticBank checks the
 * question count, opens a NewBankFile and runs a SyntheticWriter. The writer fills the base
 * tables, then the outline, then the question tree with its stems and options, and returns counts
 * of what it wrote. Every row goes through a TableWriter that is created on first use of its table
 * and kept for the writer's life, so each table is filled through one prepared statement. One
 * SeededRandom, seeded from the spec, decides the generated text, which options are correct and
 * the answer letters, while per-kind counters hand out row ids.
 */
#include "storage/authoring/SyntheticBank.h"

#include "storage/Schema.h"
#include "storage/authoring/SyntheticText.h"

#include <map>
#include <memory>

namespace orlendo::authoring {

namespace {

constexpr qint64 kSubject = 1;
constexpr int kOtherChapterRows = 200; // rows per chapter of the other kinds
// Sixty rows split six ways give each other kind a quota of 10, even for a one-question bank.
constexpr int kMinOtherRows = 60;

// Question types; each configuration id equals its type id, and the exam draw
// takes type ids 1, 2, 3, 6, 7 and 8 as the kinds it draws.
struct QuestionType {
    int id;
    const char* title;
};
// Each entry gets a type row and a configuration row of the same id: eight entries, with no id 5.
constexpr QuestionType kTypes[] = {{1, "最佳选择题"}, {2, "多项选择题"},  {3, "综合分析选择题"},
                                   {4, "历年真题"},   {6, "简答题"},      {7, "综合分析多选题"},
                                   {8, "配伍选择题"}, {9, "英语阅读理解"}};

struct ExamPart {
    int examType;
    int config;
    int number;
    int score;
};
// Nine parts, four for exam type 1 and five for exam type 2; a part's position in this list
// becomes its EXAM_ID, 1 to 9.
constexpr ExamPart kExamParts[] = {{1, 1, 40, 40}, {1, 2, 10, 10}, {1, 3, 3, 10},
                                   {1, 8, 15, 60}, {2, 1, 30, 30}, {2, 2, 10, 10},
                                   {2, 3, 2, 10},  {2, 7, 2, 10},  {2, 6, 3, 30}};

const char* const kChapterTopics[] = {"药物剂型与药物制剂", "生物药剂学与药物动力学", "药物分析与质量控制",
                                      "神经系统药物",       "心血管系统药物",         "抗感染药物",
                                      "内分泌系统药物",     "消化系统药物",           "呼吸系统药物",
                                      "抗肿瘤药物",         "药事管理与法规",         "处方调剂与用药指导"};

// Rows of one table, columns set by name.
class TableWriter {
public:
    // m_inserter prepares its statement over m_def's columns, so m_def must be initialized first,
    // and the member order below keeps it so.
    TableWriter(Database& db, const QString& table) : m_def(*findTable(table)), m_inserter(db, m_def) {}
    TableWriter& set(const char* column, const QVariant& value) {
        m_inserter.setValue(index(column), value);
        return *this;
    }
    void insert() { m_inserter.insert(); }

private:
    // Searches the columns linearly on every set(); an unknown column name throws std::logic_error
    // instead of writing anything.
    int index(const char* column) const {
        for (size_t i = 0; i < m_def.columns.size(); ++i) {
            if (m_def.columns[i].name == QLatin1String(column))
                return int(i);
        }
        throw std::logic_error(std::string("no column ") + column);
    }
    const TableDef& m_def;
    RowInserter m_inserter;
};

class SyntheticWriter {
public:
    SyntheticWriter(Database& db, const SyntheticBankSpec& spec,
                    const std::function<void(qint64, qint64)>& progress)
        : m_db(db), m_spec(spec), m_random(spec.seed), m_text(m_random), m_progress(progress) {
        // A tenth of the single-choice count, at least 60: 1,000 questions give 100, 300 give 60.
        // m_total only feeds progress; units are written whole, so the rows actually written can
        // differ from it.
        m_otherRows = qMax<qint64>(spec.questions / 10, kMinOtherRows);
        m_total = spec.questions + m_otherRows;
    }

    SyntheticBankSummary run() {
        baseData();
        outline();
        tree();
        return m_summary;
    }

private:
    // Creates a table's writer, and with it the prepared statement, the first time the name is
    // asked for; later calls reuse it.
    TableWriter& table(const QString& name) {
        auto it = m_tables.find(name);
        if (it == m_tables.end())
            it = m_tables.emplace(name, std::make_unique<TableWriter>(m_db, name)).first;
        return *it->second;
    }

    void baseData() {
        table(QStringLiteral("kemu"))
            .set("ID", QStringLiteral("合成题库（%1题，种子%2）").arg(m_spec.questions).arg(m_spec.seed))
            .set("MZ", QStringLiteral("synthetic"))
            .insert();
        table(QStringLiteral("geshu")).set("ID", 1).insert();
        for (const QuestionType& t : kTypes) {
            table(QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"))
                .set("SUBJECT_TYPE_ID", t.id)
                .set("SUBJECT_TYPE_TITLE", QString::fromUtf8(t.title))
                .set("UP_SUBJECT_TYPE_ID", kRootId)
                .insert();
            // Configuration ids equal type ids, so each configuration id the stems use below (1,
            // 2, 3, 4, 6, 7, 8, 9) matches a type row.
            table(QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"))
                .set("CONFIG_ID", t.id)
                .set("SUBJECT_TYPE_ID", t.id)
                .insert();
        }
        table(QStringLiteral("QBEX_EXAM_TYPE"))
            .set("EXAM_TYPE_ID", 1)
            .set("EXAM_TYPE_NAME", QStringLiteral("药学专业知识（合成）"))
            .insert();
        table(QStringLiteral("QBEX_EXAM_TYPE"))
            .set("EXAM_TYPE_ID", 2)
            .set("EXAM_TYPE_NAME", QStringLiteral("药学综合知识与技能（合成）"))
            .insert();
        int examId = 0;
        for (const ExamPart& part : kExamParts) {
            table(QStringLiteral("QBEX_EXAM_CONFIG"))
                .set("EXAM_ID", ++examId)
                .set("EXAM_TYPE_ID", part.examType)
                .set("CHILD_VALUE", 0)
                .set("CONFIG_ID", part.config)
                .set("EXAM_NUMBER", part.number)
                .set("SCROE", part.score)
                .insert();
        }
        const char* const children[] = {"药剂学", "药物化学", "药理学", "药物分析"};
        // One bit per child subject, 1, 2, 4 and 8, the same values single-choice chapters take in
        // tree().
        for (int i = 0; i < 4; ++i) {
            table(QStringLiteral("QBEX_CHILD_SUBJECT"))
                .set("CHILD_ID", i + 1)
                .set("SUBJECT_ID", kSubject)
                .set("CHILD_NAME", QString::fromUtf8(children[i]))
                .set("CHILD_VALUE", 1 << i)
                .insert();
        }
    }

    // Three chapters from the first three topics, each with three sections. Ids are shared, so
    // chapter 1 is id 1 with sections 2 to 4, chapter 2 is id 5 with sections 6 to 8, and chapter
    // 3 is id 9 with sections 10 to 12.
    void outline() {
        int id = 0;
        for (int chapter = 0; chapter < 3; ++chapter) {
            // Chapter rows leave ICO_OUTLINE_ID unset, so it is NULL; only sections name a parent.
            const int parent = ++id;
            table(QStringLiteral("ICOM_OUTLINE_TABLE"))
                .set("OUTLINE_ID", parent)
                .set("OUTLINE_TITLE", QStringLiteral("第%1章 %2")
                                          .arg(chapter + 1)
                                          .arg(QString::fromUtf8(kChapterTopics[chapter])))
                .insert();
            for (int section = 0; section < 3; ++section) {
                const QString title = QStringLiteral("（%1）%2").arg(section + 1).arg(m_text.topic());
                table(QStringLiteral("ICOM_OUTLINE_TABLE"))
                    .set("OUTLINE_ID", ++id)
                    .set("ICO_OUTLINE_ID", parent)
                    .set("OUTLINE_TITLE", title)
                    .insert();
                table(QStringLiteral("ICOM_OUTLINE_VALUE_TABLE"))
                    .set("OUTLINE_ID", id)
                    .set("OUTLINE_VALUE_STR", QStringLiteral("<p><b>%1</b></p><p>掌握：%2</p><p>熟悉：%3</p>")
                                                  .arg(title, m_text.sentence(), m_text.sentence()))
                    .insert();
            }
        }
    }

    // The summary counts a node as a chapter only when hasStemTable(kind) holds.
    void treeNode(qint64 id, qint64 parent, const QString& title, int kind, int order, qint64 childValue) {
        table(QStringLiteral("ICOM_QUESTION_TREE_TABLE"))
            .set("TREE_ID", id)
            .set("ICO_TREE_ID", parent)
            .set("TREE_TITLE", title)
            .set("SUBJECT_ID", kSubject)
            .set("LEVEL_TYPE", kind)
            .set("ORDERNUMBER", order)
            .set("CHILD_VALUE", childValue)
            .insert();
        if (hasStemTable(kind))
            ++m_summary.chapters;
    }

    void tree() {
        treeNode(1, kRootId, QStringLiteral("药学专业知识（合成题库）"), 0, 1, 0);
        treeNode(10, 1, QStringLiteral("单项选择题（每章%1题）").arg(kSyntheticChapterSize), 0, 1, 0);
        treeNode(20, 1, QStringLiteral("其他题型"), 0, 2, 0);

        // The single-choice section: chapters of exactly 1,000, the last one
        // holding the remainder.
        qint64 left = m_spec.questions;
        // Chapter ids run from 10001. With 2,500 questions, 10001 and 10002 get 1,000 each and
        // 10003 gets 500. Topics cycle every twelve chapters, and CHILD_VALUE cycles 1, 2, 4, 8.
        for (int i = 0; left > 0; ++i) {
            const qint64 chapter = 10001 + i;
            const int size = int(qMin<qint64>(left, kSyntheticChapterSize));
            treeNode(chapter, 10,
                     QStringLiteral("第%1章 %2（最佳选择题）")
                         .arg(i + 1)
                         .arg(QString::fromUtf8(kChapterTopics[i % std::size(kChapterTopics)])),
                     kind::Single, i + 1, 1 << (i % 4));
            // Codes restart at 1 in each chapter; kRootId is passed as upper, but single-choice
            // rows never write UPPER_LEVEL_ID.
            for (int code = 1; code <= size; ++code)
                choice(kind::Single, chapter, kRootId, code, 1, std::nullopt);
            left -= size;
        }

        // The other kinds share the rest, in chapters of about 200 rows.
        const int otherKinds[] = {kind::Multiple,   kind::CaseAnalysis, kind::PastExam,
                                  kind::Subjective, kind::Matching,     kind::English};
        // Integer division drops the remainder: 100 other rows give each of the six kinds a quota
        // of 16.
        const qint64 perKind = m_otherRows / qint64(std::size(otherKinds));
        qint64 chapter = 20001;
        int order = 0;
        for (const int k : otherKinds) {
            qint64 rows = 0;
            for (int n = 1; rows < perKind; ++n, ++chapter) {
                treeNode(chapter, 20, QStringLiteral("%1 练习%2").arg(typeTitle(k)).arg(n), k, ++order, 0);
                int code = 1;
                qint64 inChapter = 0;
                // Units are written whole, so a chapter can pass 200 rows and a kind can pass its
                // quota. With a quota of 16, English units of 9 rows bring the chapter to 9 and
                // then 18, and the kind ends at 18 rows.
                for (int unit = 0; inChapter < kOtherChapterRows && rows + inChapter < perKind; ++unit)
                    inChapter += questionUnit(k, chapter, unit, code);
                rows += inChapter;
            }
        }
    }

    static QString typeTitle(int kind) {
        for (const QuestionType& t : kTypes) {
            if (t.id == kind)
                return QString::fromUtf8(t.title);
        }
        return {};
    }

    // Counts every stem row and calls back on each 5,000th. The total passed is never below the
    // count already done, because the estimate in m_total can be exceeded.
    void stepProgress() {
        ++m_summary.stems;
        if (m_progress && m_summary.stems % 5000 == 0)
            m_progress(m_summary.stems, qMax(m_total, m_summary.stems));
    }

    // Writes one stem row and returns its LEVEL_ID, which callers pass as `upper` to sub-rows. Ids
    // count from 1 per kind. Columns left unset are NULL in the row, so the conditions below
    // decide which columns each kind gets: English rows lack SUBJECT_ID, single and multiple
    // choice rows lack UPPER_LEVEL_ID, and ANSWER and ANSWER_COUNT are written together.
    qint64 stem(int kind, qint64 chapter, qint64 upper, int code, int config, const QString& text,
                const QVariant& explain, const QVariant& levelType = {}, const QVariant& answer = {},
                const QVariant& answerCount = {}) {
        const qint64 id = ++m_nextLevelId[kind];
        TableWriter& t = table(stemTableOf(kind));
        t.set("LEVEL_ID", id).set("TREE_ID", chapter).set("LEVEL_VALUE", text).set("LEVEL_CODE", code);
        t.set("EXPLAIN_VALUE", explain).set("CONFIG_ID", config);
        if (kind != kind::English)
            t.set("SUBJECT_ID", kSubject);
        if (kind != kind::Single && kind != kind::Multiple)
            t.set("UPPER_LEVEL_ID", upper);
        if (levelType.isValid())
            t.set("LEVEL_TYPE", levelType);
        if (answer.isValid() || answerCount.isValid())
            t.set("ANSWER", answer).set("ANSWER_COUNT", answerCount);
        t.insert();
        stepProgress();
        return id;
    }

    // `right` must not exceed `count`, or the placing loop cannot finish; callers pass at most
    // four of five. Draws that land on an option already marked correct are retried, so exactly
    // `right` distinct options are marked.
    void options(int kind, qint64 levelId, int count, int right) {
        TableWriter& t = table(optionTableOf(kind));
        // `right` of the options are correct, at random places.
        std::vector<bool> correct(size_t(count), false);
        for (int placed = 0; placed < right;) {
            const int at = m_random.below(count);
            if (!correct[size_t(at)]) {
                correct[size_t(at)] = true;
                ++placed;
            }
        }
        for (int i = 0; i < count; ++i) {
            t.set("QUESTION_ID", ++m_nextQuestionId[kind])
                .set("LEVEL_ID", levelId)
                .set("QUESTION_CODE", QString(QChar(u'A' + i)))
                .set("QUESTION_VALUE", m_text.option())
                .set("IF_RIGHT", correct[size_t(i)] ? 1 : 0)
                .insert();
            ++m_summary.options;
        }
    }

    // A choice question with its options: one right answer, or two to four.
    void choice(int kind, qint64 chapter, qint64 upper, int code, int config, std::optional<int> levelType,
                bool multiple = false, const QString& text = QString()) {
        const qint64 id = stem(kind, chapter, upper, code, config, text.isEmpty() ? m_text.stem() : text,
                               m_text.explanation(), levelType ? QVariant(*levelType) : QVariant());
        // Multiple-answer questions always get five options; single-answer ones get four or five
        // options with one right.
        const int count = multiple ? 5 : m_random.between(4, 5);
        options(kind, id, count, multiple ? m_random.between(2, 4) : 1);
    }

    QString letter(int letters) { return QString(QChar(u'A' + m_random.below(letters))); }

    // One question, or one group with its sub-questions, of an "other" kind;
    // returns the stem rows written. `code` is the running display number:
    // a group takes the number of its first sub-question.
    int questionUnit(int kind, qint64 chapter, int unit, int& code) {
        // Rows per unit: Multiple 1; CaseAnalysis 4 (a case and three sub-questions); Subjective
        // 1; Matching 5 (a group and four sub-questions); English 9 (a passage, two questions and
        // six items). Group rows take the current code without advancing it.
        switch (kind) {
        case kind::Multiple:
            choice(kind, chapter, kRootId, code++, 2, std::nullopt, true);
            return 1;
        case kind::CaseAnalysis: {
            // Every third case (units 2, 5, 8 ...) has multiple-answer sub-questions under
            // configuration 7; the rest use configuration 3.
            const int type = unit % 3 == 2 ? 1 : 0; // some cases with multiple-choice sub-questions
            const int config = type == 0 ? 3 : 7;
            const qint64 group =
                stem(kind, chapter, kRootId, code, config, m_text.caseText(), QVariant(), type);
            for (int i = 0; i < 3; ++i)
                choice(kind, chapter, group, code++, config, type, type == 1, m_text.caseQuestion());
            return 4;
        }
        case kind::PastExam:
            return pastExamUnit(chapter, unit, code);
        case kind::Subjective:
            stem(kind, chapter, kRootId, code++, 6, m_text.subjectiveQuestion(), m_text.subjectiveAnswer());
            return 1;
        case kind::Matching: {
            const qint64 group =
                stem(kind, chapter, kRootId, code, 8, m_text.matchingGroup(5), QVariant(), {}, {}, 5);
            for (int i = 0; i < 4; ++i)
                stem(kind, chapter, group, code++, 8, m_text.matchingQuestion(), m_text.explanation(), {},
                     letter(5), 5);
            return 5;
        }
        default: { // English: passage, its questions, their items
            // Passage and question rows take the code of the next item; only the six items advance
            // it.
            const qint64 passage = stem(kind, chapter, kRootId, code, 9, m_text.englishPassage(), QVariant());
            for (int q = 0; q < 2; ++q) {
                const qint64 question =
                    stem(kind, chapter, passage, code, 9, m_text.englishQuestion(), QVariant());
                for (int i = 0; i < 3; ++i)
                    stem(kind, chapter, question, code++, 9, m_text.englishItem(), m_text.sentence(), {},
                         letter(4), 4);
            }
            return 9;
        }
        }
    }

    // Past-exam rows carry their own form; sub-questions carry their group's.
    int pastExamUnit(qint64 chapter, int unit, int& code) {
        const int k = kind::PastExam;
        // Forms cycle with the unit number: units 0 to 5 take 1, 2, 3, 7, 6, 8, and unit 9 takes 7
        // again. Every row uses configuration 4 and stores its form as LEVEL_TYPE.
        constexpr int forms[] = {1, 2, 3, 7, 6, 8};
        const int form = forms[unit % std::size(forms)];
        switch (form) {
        case 1:
        case 2:
            choice(k, chapter, kRootId, code++, 4, form, form == 2);
            return 1;
        case 3:
        case 7: {
            const qint64 group = stem(k, chapter, kRootId, code, 4, m_text.caseText(), QVariant(), form);
            for (int i = 0; i < 2; ++i)
                choice(k, chapter, group, code++, 4, form, form == 7, m_text.caseQuestion());
            return 3;
        }
        case 6: {
            const qint64 group = stem(k, chapter, kRootId, code, 4, m_text.caseText(), QVariant(), form);
            for (int i = 0; i < 2; ++i)
                stem(k, chapter, group, code++, 4, m_text.subjectiveQuestion(), m_text.subjectiveAnswer(),
                     form);
            return 3;
        }
        // Only form 8 reaches here: a five-letter matching group with three sub-questions, four
        // rows in all.
        default: {
            const qint64 group =
                stem(k, chapter, kRootId, code, 4, m_text.matchingGroup(5), QVariant(), form, {}, 5);
            for (int i = 0; i < 3; ++i)
                stem(k, chapter, group, code++, 4, m_text.matchingQuestion(), m_text.explanation(), form,
                     letter(5), 5);
            return 4;
        }
        }
    }

    Database& m_db;
    const SyntheticBankSpec& m_spec;
    SeededRandom m_random;
    SyntheticText m_text;
    std::function<void(qint64, qint64)> m_progress;
    qint64 m_otherRows = 0;
    qint64 m_total = 0;
    std::map<QString, std::unique_ptr<TableWriter>> m_tables;
    // A missing kind reads as 0, so the first LEVEL_ID or QUESTION_ID of each kind is 1.
    std::map<int, qint64> m_nextLevelId;
    std::map<int, qint64> m_nextQuestionId;
    SyntheticBankSummary m_summary;
};

} // namespace

SyntheticBankSummary createSyntheticBank(const QString& target, const SyntheticBankSpec& spec,
                                         ExistingFile existing,
                                         const std::function<void(qint64, qint64)>& progress) {
    // Checked before the file is opened, so a bad count leaves the target untouched.
    if (spec.questions < 1 || spec.questions > kMaxSyntheticQuestions)
        throw BankFileError(QStringLiteral("%1: a synthetic bank holds 1 to %2 questions, not %3")
                                .arg(target)
                                .arg(kMaxSyntheticQuestions)
                                .arg(spec.questions));
    // If anything below throws, `file` is destroyed unfinished and its temporary file is removed,
    // so the target stays as it was.
    NewBankFile file(target, existing);
    SyntheticBankSummary summary;
    {
        SyntheticWriter writer(file.db(), spec, progress);
        summary = writer.run();
    } // statements are finalized before the file is closed
    file.finish();
    return summary;
}

} // namespace orlendo::authoring
