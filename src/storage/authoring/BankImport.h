#pragma once

#include "storage/authoring/BankContent.h"
#include "storage/authoring/BankDocumentReader.h"
#include "storage/authoring/NewBankFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orlendo::authoring {

// Creates the bank `target` from a document in the bank authoring format
// (docs/bank-format.md). The whole document is checked first: when it has
// faults they are returned and nothing is written. Throws BankFileError or
// DatabaseError when the file cannot be written; the target is then untouched.
std::vector<JsonFault> importBankJson(const QByteArray& json, const QString& target, ExistingFile existing);

// Writes rows as a new bank, in one transaction, indexes built after the rows.
void writeBankContent(const BankContent& content, const QString& target, ExistingFile existing);

} // namespace orlendo::authoring
