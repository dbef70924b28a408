#pragma once

#include "storage/Schema.h"

#include <QVariant>

#include <vector>

namespace orlendo::authoring {

// The rows of a bank held in memory before they are written: for every table
// of the bank (not the user's tables), rows with one value per column of its
// TableDef, in that order. An invalid QVariant is NULL.
class BankContent {
public:
    using Row = std::vector<QVariant>;
    struct Table {
        const TableDef* def;
        std::vector<Row> rows;
        int column(const QString& name) const; // index in def->columns; -1 when absent
    };

    BankContent();
    Table& table(const QString& name); // name must be a bank table
    const std::vector<Table>& tables() const { return m_tables; }

private:
    std::vector<Table> m_tables; // one per bank table, never resized: references stay valid
};

} // namespace orlendo::authoring
