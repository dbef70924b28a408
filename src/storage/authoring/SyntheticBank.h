#pragma once

#include "storage/authoring/NewBankFile.h"

#include <QString>

#include <functional>

namespace orlendo::authoring {

// A synthetic bank for benchmarks and tests (layout: docs/synthetic-bank.md):
// `questions` single-choice questions in chapters of exactly 1,000 under one
// section (the last chapter takes the remainder), plus a tenth as many rows
// (at least 60) spread over chapters of every other kind, with exam types,
// configurations, child subjects and an outline, so the program starts with it.
struct SyntheticBankSpec {
    qint64 questions = 1000;
    quint64 seed = 1;
};

struct SyntheticBankSummary {
    qint64 stems = 0;   // rows of all stem tables
    qint64 options = 0; // rows of all option tables
    int chapters = 0;   // chapter tree nodes that hold questions
};

constexpr int kSyntheticChapterSize = 1000;
// The most single-choice questions a synthetic bank holds: about 2 GB of file
// and many minutes of writing; a larger count is a typing slip.
constexpr qint64 kMaxSyntheticQuestions = 1000000;

// Writes the bank in one transaction through prepared statements and builds
// the indexes after the rows; `progress` is called now and then with the stem
// rows written so far and the total. Throws BankFileError (also for a count
// outside 1 to kMaxSyntheticQuestions) or DatabaseError.
SyntheticBankSummary createSyntheticBank(const QString& target, const SyntheticBankSpec& spec,
                                         ExistingFile existing,
                                         const std::function<void(qint64 done, qint64 total)>& progress = {});

} // namespace orlendo::authoring
