#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

namespace orlendo {
class Database;
}

namespace orlendo::test {

// A small bank in the authoring format for the exam tests. Chapters (TREE_ID,
// child subject bit, kind):
//   101  bit 1  single choice, `singlesA` questions, configuration 11 (type 1)
//   102  bit 2  single choice, `singlesB` questions, configuration 21 (type 11, a child of type 1)
//   103  bit 1  multiple choice, `multiples` questions, configuration 12
//   104  bit 1  case analysis: one material per entry of `cases` (single-choice
//              sub-questions) and of `multipleCases` (multiple-choice ones)
//   105  bit 1  matching sets, one per entry of `matchingSets`
//   106  bit 1  subjective, `subjective` questions
// Every choice question has four options, B right.
struct PaperBankSpec {
    int singlesA = 60;
    int singlesB = 40;
    int multiples = 5;
    QVector<int> cases{3, 4};
    QVector<int> multipleCases{2};
    QVector<int> matchingSets{2, 3};
    int subjective = 3;
};
QByteArray paperBankJson(const PaperBankSpec& spec = {});

// One row of ICOM_Person_Machine as the exam reads it.
struct PaperRow {
    int lsid = 0;
    QString serino;
    int level_type = 0;
    qint64 level_id = 0;
    int level_code = 0;
    QString upper_level_id;
    qint64 tree_id = 0;
    QVariant if_true;
    QString answer;
};
// In lsid order, rows of equal lsid in the order they were written.
QVector<PaperRow> paperRows(Database& db);

} // namespace orlendo::test
