/*
 * Loads the program's base data. IniBaseDataInfo fills the child-subject, exam-type,
 * exam-configuration and problem-type lists from the database and derives the per-type counts of
 * the first exam type. It then reads layout settings from the INI file and builds the drop-down
 * letter lists. The database is reached through a callable invoked for each query, and messages go
 * to an optional sink. The Get helpers answer later lookups from these lists or with further
 * queries.
 */
#include "storage/BaseData.h"

#include "storage/Database.h"
#include "storage/IniFile.h"
#include "util/ErrorLog.h"

#include <QDir>
#include <QFileInfo>

namespace orlendo {

// Returns the Position-th field of S split at Mask, counting from 1; the last field comes back
// through the not-found branch. Example with "90|5|8" and "|": position 1 gives "90", position 3
// gives "8" after two cuts, and position 5 also gives "8". A Position of 0 or less gives an empty
// string.
QString GetMaskString(QString S, const QString& Mask, int Position) {
    QString result;
    for (int i = 0; i < Position; ++i) {
        const int at = S.indexOf(Mask);
        if (at < 0)
            return S;
        result = S.left(at);
        S = S.mid(at + Mask.size());
    }
    return result;
}

// A linear search in which the first entry with the number wins; an unknown number gives an empty
// name.
QString GetProblemTypeName(int AProblemType, const QVector<TProblemTypeAndNO>& AArrProblemTypeAndNO) {
    for (const TProblemTypeAndNO& entry : AArrProblemTypeAndNO) {
        if (entry.ProblemTypeNo == AProblemType)
            return entry.ProblemTypeName;
    }
    return {};
}

// Entry 0 is empty and entry n holds the options A up to the n-th letter, each as an option
// element; entry 3, for example, is the options A, B and C. The ten letters give eleven entries.
QStringList makeAnswerOptionLists() {
    QStringList lists{QString()};
    QString running;
    for (char letter = 'A'; letter <= 'J'; ++letter) {
        running += QStringLiteral("<option value=\"%1\">%1 ").arg(QLatin1Char(letter));
        lists << running;
    }
    return lists;
}

BaseData::BaseData(DatabaseAccess database, QString configPath, MessageSink plainMessage)
    : m_database(std::move(database)), m_configPath(std::move(configPath)),
      m_plainMessage(std::move(plainMessage)) {}

// The lambda captures db by reference, so the Database must outlive this BaseData.
BaseData::BaseData(Database& db, QString configPath, MessageSink plainMessage)
    : BaseData([&db]() -> Database& { return db; }, std::move(configPath), std::move(plainMessage)) {}

void BaseData::tell(const QString& message) const {
    // Without a sink the message is dropped.
    if (m_plainMessage)
        m_plainMessage(message);
}

namespace {
// A field of a "|"-separated configuration entry as a whole number; a field
// that is not one falls back to its documented default.
int integerField(const QString& entry, int position, int defaultValue) {
    // Example: the field " 12 " gives 12 after trimming, while "" or "abc" give the default.
    bool ok = false;
    const int value = GetMaskString(entry, QStringLiteral("|"), position).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}
} // namespace

void BaseData::IniBaseDataInfo() {
    arrChildSubjectInfo.clear();
    {
        // Each load clears its list first, so calling IniBaseDataInfo again replaces the lists
        // rather than appending to them.
        Query q = m_database().query(QStringLiteral("select * from QBEX_CHILD_SUBJECT order by Subject_ID"));
        while (q.next()) {
            TChildSubjectInfo info;
            info.CHILD_ID = int(q.value(QStringLiteral("Child_ID")).toInt());
            info.SUBJECT_ID = int(q.value(QStringLiteral("Subject_ID")).toInt());
            info.CHILD_NAME = q.value(QStringLiteral("Child_Name")).toText();
            info.CHILD_VALUE = int(q.value(QStringLiteral("Child_Value")).toInt());
            arrChildSubjectInfo << info;
        }
    }
    arrExamTypeInfo.clear();
    {
        Query q = m_database().query(QStringLiteral("select * from QBEX_EXAM_TYPE order by EXAM_TYPE_ID"));
        while (q.next()) {
            TExamTypeInfo info;
            // IndexValue is the entry's position in the list, the same index that GetExam_Type_ID
            // takes.
            info.IndexValue = int(arrExamTypeInfo.size());
            info.EXAM_TYPE_ID = int(q.value(QStringLiteral("EXAM_TYPE_ID")).toInt());
            info.EXAM_TYPE_NAME = q.value(QStringLiteral("EXAM_TYPE_Name")).toText();
            arrExamTypeInfo << info;
        }
    }
    arrStimuExamConfig.clear();
    {
        Query q = m_database().query(QStringLiteral("select a.*, b.EXAM_TYPE_NAME from QBEX_EXAM_CONFIG a "
                                                    "inner join QBEX_EXAM_TYPE b  on a.EXAM_TYPE_ID = "
                                                    "b.EXAM_TYPE_ID order by a.EXAM_TYPE_ID"));
        while (q.next()) {
            TStimuExamConfig config;
            config.EXAM_ID = int(q.value(QStringLiteral("EXAM_ID")).toInt());
            config.EXAM_TYPE_ID = int(q.value(QStringLiteral("EXAM_TYPE_ID")).toInt());
            config.EXAM_TYPE_Name = q.value(QStringLiteral("EXAM_TYPE_NAME")).toText();
            config.CHILD_VALUE = int(q.value(QStringLiteral("CHILD_VALUE")).toInt());
            config.CONFIG_ID = q.value(QStringLiteral("CONFIG_ID")).toText();
            config.NUMBER = int(q.value(QStringLiteral("EXAM_NUMBER")).toInt());
            // The score is read from the column SCROE, the same column that GetProblemTypeAndCount
            // selects as [Scroe].
            config.SCORE = int(q.value(QStringLiteral("SCROE")).toInt());
            arrStimuExamConfig << config;
        }
    }
    arrProblemTypeAndNO.clear();
    {
        // Only top-level subject types (Up_Subject_Type_ID = -1) are loaded, and the columns are
        // read by position: id, then title.
        Query q = m_database().query(
            QStringLiteral("select distinct SUBJECT_TYPE_ID, SUBJECT_TYPE_TITLE from "
                           "ICOM_SUBJECT_TYPE_TABLE  where Up_Subject_Type_ID =-1 order by "
                           "SUBJECT_TYPE_ID "));
        while (q.next())
            arrProblemTypeAndNO << TProblemTypeAndNO{int(q.value(0).toInt()), q.value(1).toText()};
    }

    // The configuration list is ordered by EXAM_TYPE_ID, so the counts are built for the smallest
    // exam type id present.
    if (arrStimuExamConfig.isEmpty())
        tell(QStringLiteral("错误信息：考试类型配置表中没有数据"));
    else
        GetProblemTypeAndCount(arrStimuExamConfig.first().EXAM_TYPE_ID, arrProblemTypeAndNO);

    // The messages about the configuration say only "config.ini"; the log says which file was looked for.
    if (!QFileInfo::exists(m_configPath))
        ProcessLog(QStringLiteral("配置文件不存在：%1").arg(QDir::toNativeSeparators(m_configPath)));
    // GetConfigInfo opens the INI file again on each call.
    sProblemTypeInfo = GetConfigInfo(0);
    sPeopleMacProblemTypeInfo = GetConfigInfo(1);
    const QString subject = GetConfigInfo(2);
    // The Subject entry has the form "columns|height"; field 1 defaults to 4 and field 2 to 25
    // when it is not a number.
    iColumnNum = integerField(subject, 1, 4);
    // A parsed value of 0 or below is replaced by 4, the same as an unreadable one.
    if (iColumnNum <= 0)
        iColumnNum = 4; // the subject list is laid out in iColumnNum columns
    iLineHeight = integerField(subject, 2, 25);
    sPeopleMacExamCaption = GetConfigInfo(3);
    const QString stimulate = GetConfigInfo(4);
    // The StimulateExam entry has the form "width|gap|cut" and is parsed field by field, with
    // defaults 90, 5 and 8.
    cstLabelWidth = integerField(stimulate, 1, 90);
    cstLblToEdt = integerField(stimulate, 2, 5);
    cstLeftCut = integerField(stimulate, 3, 8);
    // Rebuilt on every call of IniBaseDataInfo.
    lstAnswerInfo = makeAnswerOptionLists();
}

QString BaseData::GetConfigInfo(int AIndexClass) const {
    const IniFile ini(m_configPath);
    auto lines = [&](const QString& section, const QString& separator) {
        // A missing Count reads as -1, which is reported and reads no lines; a Count of 0 reads
        // none without a message.
        int count = ini.readInteger(section, QStringLiteral("Count"), -1);
        if (count < 0)
            tell(QStringLiteral("配置文件设置错误：config.ini中%1对应Count<0 ").arg(section));
        if (count > kMaxConfigLines) {
            // A mistyped count would look up millions of keys and freeze the start.
            ProcessLog(
                QStringLiteral("config.ini: [%1] Count=%2 is above %3; only the first %3 lines are read")
                    .arg(section)
                    .arg(count)
                    .arg(kMaxConfigLines));
            // Lines past the cap are not read.
            count = kMaxConfigLines;
        }
        QString result;
        // Keys run from "1" to Count, and a missing key adds an empty line. Every line, the last
        // one included, is followed by the separator: Count 2 with "|" gives "a|b|".
        for (int i = 1; i <= count; ++i)
            result += ini.readString(section, QString::number(i), QString()) + separator;
        return result;
    };
    switch (AIndexClass) {
    case 0:
        return lines(QStringLiteral("ProblemTypeInfo"), QStringLiteral("\r\n"));
    case 1:
        return lines(QStringLiteral("PeopleMacProblemTypeInfo"), QStringLiteral("|"));
    case 2:
        // The values are joined with "|" so that IniBaseDataInfo can split them with integerField.
        return ini.readString(QStringLiteral("Subject"), QStringLiteral("iColumnNum"), QStringLiteral("4")) +
               QLatin1Char('|') +
               ini.readString(QStringLiteral("Subject"), QStringLiteral("iLineHeight"), QStringLiteral("25"));
    case 3:
        return ini.readString(QStringLiteral("PeopleMac"), QStringLiteral("ExamCaption"), QString());
    case 4:
        return ini.readString(QStringLiteral("StimulateExam"), QStringLiteral("cstLabelWidth"),
                              QStringLiteral("90")) +
               QLatin1Char('|') +
               ini.readString(QStringLiteral("StimulateExam"), QStringLiteral("cstLblToEdt"),
                              QStringLiteral("5")) +
               QLatin1Char('|') +
               ini.readString(QStringLiteral("StimulateExam"), QStringLiteral("cstLeftCut"),
                              QStringLiteral("8"));
    default:
        return {};
    }
}

int BaseData::GetExam_Type_ID(int ExamTypeIndex) const {
    // An out-of-range index, negative ones included, gives -1.
    if (ExamTypeIndex < 0 || ExamTypeIndex >= arrExamTypeInfo.size())
        return -1;
    return arrExamTypeInfo.at(ExamTypeIndex).EXAM_TYPE_ID;
}

int BaseData::GetProblemCount(const QString& sSql) const {
    Query q = m_database().query(sSql);
    // A query with no row gives 0; otherwise the result is the first column of the first row.
    if (!q.next())
        return 0;
    return int(q.value(0).toInt());
}

QString BaseData::GetAll_EXAM_TYPE_ConfigID(int All_EXAM_TYPE_ID) const {
    QStringList ids;
    for (const TStimuExamConfig& config : arrStimuExamConfig) {
        if (config.EXAM_TYPE_ID == All_EXAM_TYPE_ID)
            ids << config.CONFIG_ID;
    }
    // Example: configs "3" and "5" of the type give "(3,5)", and none gives an empty string rather
    // than "()".
    return ids.isEmpty() ? QString() : QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString BaseData::GetAll_TreeID(int Child_Value) const {
    // Child_Value works as a bit mask. A value of 6 selects trees whose Child_Value is 0 or shares
    // a bit with 6, such as 2 or 4, but not 1; a value of 0 selects only trees with Child_Value 0.
    const QString sql =
        Child_Value != 0
            ? QStringLiteral(
                  "Select distinct Tree_ID From ICOM_QUESTION_TREE_TABLE   where (Child_Value = 0) or ( "
                  "(Child_Value & %1) > 0 ) ")
                  .arg(Child_Value)
            : QStringLiteral("Select distinct Tree_ID From ICOM_QUESTION_TREE_TABLE where Child_Value = 0");
    QStringList ids;
    Query q = m_database().query(sql);
    while (q.next())
        ids << q.value(0).toText();
    return ids.isEmpty() ? QString() : QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

void BaseData::GetProblemTypeAndCount(int ExamTypeID,
                                      const QVector<TProblemTypeAndNO>& AArrProblemTypeAndNO) {
    // Returns without clearing when the type is -1 or the same as the one at LastExamTypeIndex, so
    // the previous lists stay. An out-of-range index yields -1, which never matches here because
    // -1 has already returned.
    if (ExamTypeID == -1 || ExamTypeID == GetExam_Type_ID(LastExamTypeIndex))
        return;
    arrProblemTypeAndCountInfo.clear();
    arrIniProblemTypeAndCountInfo.clear();
    Query q = m_database().query(
        QStringLiteral(
            "select a.[Exam_Number] as ProblemCount,  a.[Scroe] as AllScore, d.[Up_Subject_Type_ID] as "
            "ProblemType,  d.[Subject_Type_ID] as SubjectTypeID  from QBEX_EXAM_CONFIG a, QBEX_EXAM_TYPE "
            "b, ICOM_SUBJECT_TYPE_CONFIG c, ICOM_SUBJECT_TYPE_TABLE d  where c.SUBJECT_TYPE_ID = "
            "d.SUBJECT_TYPE_ID and  a.EXAM_TYPE_ID = b.EXAM_TYPE_ID and   a.Config_id = c.config_Id and "
            "a.Exam_Type_ID = %1 order by SubjectTypeID")
            .arg(ExamTypeID));
    // Rows of a child type belong to the top-level type that precedes them.
    int currentType = 0;
    // Rows come ordered by SubjectTypeID. A row whose ProblemType is -1 starts a new type, and the
    // rows after it take that type: ids 10 (top-level) and 11 (child) both get ProblemType 10.
    // Rows before any top-level row keep type 0.
    while (q.next()) {
        const bool topLevel = q.value(QStringLiteral("ProblemType")).toInt() == -1;
        if (topLevel)
            currentType = int(q.value(QStringLiteral("SubjectTypeID")).toInt());
        TProblemTypeAndCountInfo entry;
        entry.IsUpSubjectTypeIDFu = topLevel;
        entry.ProblemType = currentType;
        entry.ProblemTypeName = GetProblemTypeName(currentType, AArrProblemTypeAndNO);
        entry.ProblemCount = int(q.value(QStringLiteral("ProblemCount")).toInt());
        entry.ProblemScore = q.value(QStringLiteral("AllScore")).toText();
        arrProblemTypeAndCountInfo << entry;

        // The parallel list keeps only each row's starting count, one entry per row, so its
        // indexes match arrProblemTypeAndCountInfo.
        TProblemTypeAndCountInfo initial;
        initial.ProblemCount = entry.ProblemCount;
        arrIniProblemTypeAndCountInfo << initial;
    }
}

} // namespace orlendo
