/*
 * Test fixtures for the program's storage: a temporary program folder that the app path override
 * points at, empty or imported temporary banks, a guard that write-protects a bank, a fixed clock,
 * and a row dump that compares banks. Each guard changes process-wide state in its constructor
 * (app path, installed clock, file modes, effective user) and undoes it in its destructor, so
 * guards must end in reverse order of creation and within the test that made them.
 */
#include "support/TestSupport.h"

#include "storage/Schema.h"
#include "storage/authoring/BankImport.h"
#include "util/AppPath.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace orlendo::test {

// The subfolders exist before the override is set, so code that resolves paths through it finds
// them already in place.
TempProgramFolder::TempProgramFolder() {
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("log"));
    setAppPathOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() {
    setAppPathOverride(QString());
}

QString TempProgramFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

void TempProgramFolder::writeConfig(const QString& iniText) const {
    QFile file(configPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(configPath()));
    file.write(iniText.toUtf8());
}

void TempProgramFolder::installDemo() const {
    // QFile::copy does not overwrite an existing file, so each target is removed before it is
    // copied.
    QFile::remove(bankPath());
    if (!QFile::copy(QStringLiteral(ORLENDO_DEMO_BANK), bankPath()))
        qFatal("demo bank missing: %s", ORLENDO_DEMO_BANK);
    QFile::remove(configPath());
    QFile::copy(QStringLiteral(ORLENDO_SOURCE_DIR "/config/config.ini"), configPath());
    QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::WriteOwner);
}

TempBank::TempBank() : m_path(m_dir.path() + QStringLiteral("/Qb_Data.db3")) {
    m_db = Database::create(m_path);
    createSchema(*m_db);
}

// Members initialise in declaration order, so m_dir and then m_path exist before the importer
// writes the bank there.
TempBank::TempBank(const QByteArray& json)
    : m_path(m_dir.path() + QStringLiteral("/Qb_Data.db3")), m_db(createBankFromJson(json, m_path)) {}

std::unique_ptr<Database> createBankFromJson(const QByteArray& json, const QString& path) {
    const std::vector<authoring::JsonFault> faults =
        authoring::importBankJson(json, path, authoring::ExistingFile::Replace);
    if (!faults.empty()) {
        QStringList lines;
        for (const authoring::JsonFault& f : faults)
            lines << f.toString(QStringLiteral("bank fixture"));
        qFatal("the bank fixture does not fit the format:\n%s", qPrintable(lines.join(QLatin1Char('\n'))));
    }
    return Database::open(path);
}

ReadOnlyBank::ReadOnlyBank(const QString& bankPath, ReadOnlyBy by) {
    const bool root = ::geteuid() == 0;
    const QString folder = QFileInfo(bankPath).absolutePath();
    if (root) {
        // "nobody" must reach the bank: open the folders below the temporary folder to others.
        const QString top = QDir(QDir::tempPath()).canonicalPath();
        // Walks up from the parent of the bank's folder and stops before the temporary folder
        // itself; with that at /tmp and the bank at /tmp/a/b/data/x.db3 it opens /tmp/a/b and then
        // /tmp/a. Each keeps its own mode bits and gains read and search for group and others
        // (0055); the bank's folder is set below.
        for (QString up = QFileInfo(folder).absolutePath(); up.startsWith(top + QLatin1Char('/'));
             up = QFileInfo(up).absolutePath()) {
            struct stat st {};
            if (::stat(QFile::encodeName(up).constData(), &st) == 0)
                setMode(up, (st.st_mode & 07777) | 0055);
        }
    }
    // File: the bank is read-only for everyone while its folder stays writable (to everyone when
    // acting as nobody). Folder: the bank stays writable but its folder takes no new entries.
    if (by == ReadOnlyBy::File) {
        setMode(folder, root ? 0777 : 0755);
        setMode(bankPath, 0444);
    } else {
        setMode(folder, 0555);
        setMode(bankPath, 0666);
    }
    if (root) {
        // The group is switched before the user, because once root is given up the group can no
        // longer be changed.
        if (::setegid(65534) != 0 || ::seteuid(65534) != 0)
            qFatal("cannot act as the user nobody");
        m_actingAsNobody = true;
    }
}

ReadOnlyBank::~ReadOnlyBank() {
    // Root comes back before the group, the reverse of the constructor, and before any mode is
    // restored.
    if (m_actingAsNobody && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("cannot act as root again");
    // The last change is undone first, so a path saved twice ends with its original mode.
    for (auto it = m_savedModes.rbegin(); it != m_savedModes.rend(); ++it)
        ::chmod(QFile::encodeName(it->first).constData(), it->second);
}

void ReadOnlyBank::setMode(const QString& path, unsigned mode) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        qFatal("cannot read the mode of %s", name.constData());
    m_savedModes.emplace_back(path, st.st_mode & 07777);
    if (::chmod(name.constData(), mode) != 0)
        qFatal("cannot change the mode of %s", name.constData());
}

FixedClock::FixedClock(const QDateTime& at) : m_at(at) {
    Clock::install(this);
}
FixedClock::~FixedClock() {
    Clock::install(nullptr);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList bankRows(Database& db) {
    QStringList rows;
    for (const TableDef& def : bankTables()) {
        if (def.userData || !db.hasTable(def.name))
            continue;
        Query q = db.query(QStringLiteral("select * from %1").arg(def.name));
        while (q.next()) {
            QStringList values{def.name};
            for (int i = 0; i < q.columnCount(); ++i) {
                const QVariant v = q.value(i).toVariant();
                QString type = QStringLiteral("text");
                // Tags each value with its SQLite storage class, anything else counting as text: a
                // row holding 5, NULL and abc reads TABLE|integer:5|null:|text:abc.
                switch (v.typeId()) {
                case QMetaType::UnknownType:
                    type = QStringLiteral("null");
                    break;
                case QMetaType::LongLong:
                    type = QStringLiteral("integer");
                    break;
                case QMetaType::Double:
                    type = QStringLiteral("real");
                    break;
                case QMetaType::QByteArray:
                    type = QStringLiteral("blob");
                    break;
                default:
                    break;
                }
                values << type + QLatin1Char(':') + v.toString();
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    // Sorting makes the list independent of the order in which rows come back.
    rows.sort();
    return rows;
}

} // namespace orlendo::test
