#include "support/TestSupport.h"

#include "storage/Schema.h"
#include "util/AppPath.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace orlendo::test {

TempProgramFolder::TempProgramFolder() {
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("log"));
    setAppPathOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() { setAppPathOverride(QString()); }

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

void TempProgramFolder::writeConfig(const QString& iniText) const {
    QFile file(configPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(configPath()));
    file.write(iniText.toUtf8());
}

void TempProgramFolder::installDemo() const {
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

FixedClock::FixedClock(const QDateTime& at) : m_at(at) { Clock::install(this); }
FixedClock::~FixedClock() { Clock::install(nullptr); }

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orlendo::test
