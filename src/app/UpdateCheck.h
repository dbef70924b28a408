#pragma once

#include <QDate>
#include <QString>

namespace orlendo {

// The update location configured in config.ini ([Update] Location, a folder on the vendor's
// server); empty, the default, means no update check at all.
QString updateLocation(const QString& configPath);

// Address of the update descriptor of a subject folder (`sChkURL`): the location, the subject
// folder, "/Predate.ini". Empty without a location.
QString updateDescriptorUrl(const QString& location, const QString& subjectFolder);

// The release date a descriptor names (key Date of section File1, yyyy-mm-dd); `defaultDate`
// when the file or the key is missing.
QString descriptorDate(const QString& iniPath, const QString& defaultDate);

// Whether a newer release is out: the date of the downloaded descriptor (programFolder +
// "tmp.ini") is greater, in plain character order, than the installed release's (programFolder +
// "predate.ini"); each is today's date when its file or key is missing.
bool updateIsDue(const QString& programFolder, const QDate& today);

// The updater beside the program: "app_upd" with the platform's executable suffix.
QString updaterProgram(const QString& programFolder);

} // namespace orlendo
