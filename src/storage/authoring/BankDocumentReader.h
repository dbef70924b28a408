#pragma once

#include "storage/authoring/BankContent.h"
#include "storage/authoring/Json.h"

#include <QString>

#include <optional>
#include <vector>

namespace orlendo::authoring {

// One way a document does not fit the format: where (JSON path such as
// $.tree[0].children[2].questions[5].options[1].code, and line and column in
// the file) and what is wrong.
struct JsonFault {
    QString path; // empty for a syntax error
    int line = 0;
    int column = 0;
    QString message;
    // "file:line:column: path: message"
    QString toString(const QString& fileLabel) const;
};

// Checks a whole bank document against the format and turns it into rows.
// Every fault is collected; the rows are only returned when there is none.
// Left-out ids, codes and subjects are filled in as docs/bank-format.md says.
std::optional<BankContent> readBankDocument(const JsonValue& document, std::vector<JsonFault>& faults);

// The same from the text of a file, starting with its JSON syntax.
std::optional<BankContent> readBankJson(const QByteArray& utf8, std::vector<JsonFault>& faults);

} // namespace orlendo::authoring
