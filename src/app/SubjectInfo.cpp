#include "app/SubjectInfo.h"

#include "storage/Database.h"

namespace orlendo {

namespace {
const QString kUpdateLocation = QStringLiteral("https://update.orlendo.cn/upd/");
}

SubjectInfo readSubjectInfo(Database& db) {
    SubjectInfo info;
    Query kemu = db.query(QStringLiteral("select * from kemu "));
    if (kemu.next()) {
        info.found = true;
        info.title = kemu.value(QStringLiteral("ID")).toText();
        info.folder = kemu.value(QStringLiteral("MZ")).toText();
    }
    return info;
}

QString updateDescriptorUrl(const QString& subjectFolder) {
    return kUpdateLocation + subjectFolder + QStringLiteral("/Predate.ini");
}

} // namespace orlendo
