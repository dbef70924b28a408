#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace orlendo {

class Database;

struct TExamTypeInfo {
    int IndexValue = 0;
    int EXAM_TYPE_ID = 0;
    QString EXAM_TYPE_NAME;
};

struct TStimuExamConfig {
    int EXAM_ID = 0;
    int EXAM_TYPE_ID = 0;
    int CHILD_VALUE = 0;
    QString CONFIG_ID;
    QString EXAM_TYPE_Name;
    int NUMBER = 0;
    int SCORE = 0;
};

struct TChildSubjectInfo {
    int CHILD_ID = 0;
    int SUBJECT_ID = 0;
    QString CHILD_NAME;
    int CHILD_VALUE = 0;
    bool IsSelected = false;
};

struct TProblemTypeAndCountInfo {
    int ProblemType = 0;
    QString ProblemTypeName;
    int ProblemCount = 0;
    int StartProblemNum = 0;
    QString ProblemScore;
    bool IsUpSubjectTypeIDFu = false;
};

struct TProblemTypeAndNO {
    int ProblemTypeNo = 0;
    QString ProblemTypeName;
};

// Exam modes and fixed values shared by the exam windows.
constexpr int cstPeopleMac = 0;
constexpr int cstStimuTest = 1;
constexpr int cstPeopleMacExamTime = 150;

// The most lines a configuration entry of config.ini ([ProblemTypeInfo] and
// [PeopleMacProblemTypeInfo], key Count) is read with; a larger Count is cut
// to this and logged.
constexpr int kMaxConfigLines = 1000;

// Field `Position` (from 1) of `S` split at the one-character delimiter `Mask`.
// Past the last field: the last field; Position <= 0: empty.
QString GetMaskString(QString S, const QString& Mask, int Position);

QString GetProblemTypeName(int AProblemType, const QVector<TProblemTypeAndNO>& AArrProblemTypeAndNO);

// Texts of the letter drop-downs: entry n offers the letters A to the n-th letter.
QStringList makeAnswerOptionLists();

// The base data read once at start-up from the bank and config/config.ini,
// with the lookups on it. One object, owned by the data module and passed to
// whoever needs it.
class BaseData {
public:
    // `plainMessage` shows a message in the platform's plain box (windows) or
    // records it (tests, tools).
    using MessageSink = std::function<void(const QString&)>;

    // The connection is reached through `database` each time, so a restore
    // that reopens the bank does not leave the base data holding a closed one.
    using DatabaseAccess = std::function<Database&()>;
    BaseData(DatabaseAccess database, QString configPath, MessageSink plainMessage = {});
    BaseData(Database& db, QString configPath, MessageSink plainMessage = {});

    // Fills every value below. Run once after the bank is open.
    void IniBaseDataInfo();

    QString GetConfigInfo(int AIndexClass) const;
    int GetExam_Type_ID(int ExamTypeIndex) const;
    int GetProblemCount(const QString& sSql) const;
    QString GetAll_EXAM_TYPE_ConfigID(int All_EXAM_TYPE_ID) const;
    QString GetAll_TreeID(int Child_Value) const;
    void GetProblemTypeAndCount(int ExamTypeID, const QVector<TProblemTypeAndNO>& AArrProblemTypeAndNO);

    QVector<TExamTypeInfo> arrExamTypeInfo;
    QVector<TStimuExamConfig> arrStimuExamConfig;
    QVector<TChildSubjectInfo> arrChildSubjectInfo;
    QVector<TProblemTypeAndNO> arrProblemTypeAndNO;
    QVector<TProblemTypeAndCountInfo> arrProblemTypeAndCountInfo;
    QVector<TProblemTypeAndCountInfo> arrIniProblemTypeAndCountInfo;
    QStringList lstAnswerInfo;

    QString sProblemTypeInfo;
    QString sPeopleMacProblemTypeInfo;
    int iColumnNum = 4;
    int iLineHeight = 25;
    QString sPeopleMacExamCaption;
    int cstLabelWidth = 90;
    int cstLblToEdt = 5;
    int cstLeftCut = 8;

    // Index of the exam type last loaded by the exam set-up; -1 at start.
    int LastExamTypeIndex = -1;

private:
    void tell(const QString& message) const;

    DatabaseAccess m_database;
    QString m_configPath;
    MessageSink m_plainMessage;
};

} // namespace orlendo
