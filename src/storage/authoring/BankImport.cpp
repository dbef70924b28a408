/*
 * Turns a bank document into a new bank file. importBankJson checks the whole document through
 * readBankJson, and only when that yields content does writeBankContent create the file, insert
 * the rows of each non-empty table and finish it.
 */
#include "storage/authoring/BankImport.h"

namespace orlendo::authoring {

std::vector<JsonFault> importBankJson(const QByteArray& json, const QString& target, ExistingFile existing) {
    std::vector<JsonFault> faults;
    const std::optional<BankContent> content = readBankJson(json, faults);
    if (content)
        writeBankContent(*content, target, existing);
    return faults;
}

void writeBankContent(const BankContent& content, const QString& target, ExistingFile existing) {
    NewBankFile file(target, existing);
    for (const BankContent::Table& table : content.tables()) {
        // Empty tables are skipped, so no inserter is prepared for them.
        if (table.rows.empty())
            continue;
        RowInserter inserter(file.db(), *table.def);
        for (const BankContent::Row& row : table.rows) {
            for (size_t i = 0; i < row.size(); ++i)
                inserter.setValue(int(i), row[i]);
            inserter.insert();
        }
    }
    file.finish();
}

} // namespace orlendo::authoring
