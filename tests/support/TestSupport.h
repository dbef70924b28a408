#pragma once

#include "storage/Database.h"
#include "util/Clock.h"

#include <QMetaType>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace orlendo::test {

// A temporary program folder (data/, config/, log/) that AppPath() points at
// while the object lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const; // with trailing "/"
    QString bankPath() const { return path() + QStringLiteral("data/Qb_Data.db3"); }
    QString configPath() const { return path() + QStringLiteral("config/config.ini"); }
    void writeConfig(const QString& iniText) const;
    // Copies the demo bank (as built from data/demo-bank.json) and the shipped config.ini in.
    void installDemo() const;

private:
    QTemporaryDir m_dir;
};

// Creates the encrypted bank `path` from a document in the bank authoring
// format (docs/bank-format.md) through the importer that also builds the demo
// bank, and opens it. A document that does not fit the format stops the test
// run with its faults listed.
std::unique_ptr<Database> createBankFromJson(const QByteArray& json, const QString& path);

// A new encrypted bank in a temporary folder: with every table and no rows,
// or made from a document in the bank authoring format.
class TempBank {
public:
    TempBank();
    explicit TempBank(const QByteArray& json);
    Database& db() { return *m_db; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

// How a bank is kept from being changed, as a candidate may meet it.
enum class ReadOnlyBy { File, Folder };

// While it lives, the bank file (or the folder that holds it) is
// write-protected for this process. Permissions do not bind root, so a test
// running as root acts as the user "nobody" meanwhile, with the folders on the
// way opened to others for reading. Everything is put back when it goes.
class ReadOnlyBank {
public:
    ReadOnlyBank(const QString& bankPath, ReadOnlyBy by);
    ~ReadOnlyBank();
    ReadOnlyBank(const ReadOnlyBank&) = delete;
    ReadOnlyBank& operator=(const ReadOnlyBank&) = delete;

private:
    void setMode(const QString& path, unsigned mode);
    std::vector<std::pair<QString, unsigned>> m_savedModes;
    bool m_actingAsNobody = false;
};

// A clock that stands still at a given moment while installed.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& at);
    ~FixedClock() override;
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};

QByteArray readFile(const QString& path);

// Every row of the bank's own tables (not the user's) as
// "TABLE|type:value|...", sorted: two banks with equal lists have the same rows
// with the same values and the same SQLite types.
QStringList bankRows(Database& db);

} // namespace orlendo::test

Q_DECLARE_METATYPE(orlendo::test::ReadOnlyBy)
