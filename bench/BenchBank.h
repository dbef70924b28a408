#pragma once

// The bank a benchmark runs on: the one given, or a synthetic one of the asked size.

#include "BenchSupport.h"
#include "storage/authoring/SyntheticBank.h"

#include <QFile>

namespace orlendo::bench {

// Copies `options.bank` to `bankPath`, or makes a synthetic bank of `options.questions` there.
// False (and says why) when the given bank cannot be copied.
inline bool installBenchBank(const BankBenchOptions& options, const QString& bankPath) {
    if (options.bank.isEmpty()) {
        out() << "making a synthetic bank of " << options.questions << " questions ..." << Qt::endl;
        authoring::SyntheticBankSpec spec;
        spec.questions = options.questions;
        authoring::createSyntheticBank(bankPath, spec, authoring::ExistingFile::Replace);
        return true;
    }
    if (QFile::copy(options.bank, bankPath))
        return true;
    out() << "cannot copy " << options.bank << Qt::endl;
    return false;
}

} // namespace orlendo::bench
