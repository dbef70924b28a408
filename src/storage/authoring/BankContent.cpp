/*
 * Builds the in-memory table list from bankTables(), leaving out user-data tables, and finds
 * tables and their columns by case-insensitive name.
 */
#include "storage/authoring/BankContent.h"

#include <stdexcept>

namespace orlendo::authoring {

int BankContent::Table::column(const QString& name) const {
    for (size_t i = 0; i < def->columns.size(); ++i) {
        if (def->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

BankContent::BankContent() {
    for (const TableDef& def : bankTables()) {
        if (!def.userData)
            m_tables.push_back({&def, {}});
    }
}

BankContent::Table& BankContent::table(const QString& name) {
    for (Table& t : m_tables) {
        if (t.def->name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    // An unknown table name throws std::logic_error rather than returning a marker as column()
    // does, so callers pass only names of bank tables.
    throw std::logic_error("not a bank table: " + name.toStdString());
}

} // namespace orlendo::authoring
