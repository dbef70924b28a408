#pragma once

#include <QString>

namespace orlendo {
class Database;
}

namespace orlendo::bank {

// "24 chapters, 176 question rows, 520 options" for the report of create and synth.
QString describeBank(Database& db);

} // namespace orlendo::bank
