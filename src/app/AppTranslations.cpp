/*
 * Installs Qt's own Chinese texts from the program's translations folder or, failing that, from
 * Qt's installation; when neither folder has the file, the miss is logged and the translator
 * deleted.
 */
#include "app/AppTranslations.h"

#include "util/AppPath.h"
#include "util/ErrorLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orlendo {

void installChineseTranslations() {
    // The translator's parent is the application object, so once installed it lives as long as the
    // application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder :
         {AppPath() + QStringLiteral("translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        // The first folder that loads the file wins, and the function returns before trying the
        // next.
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    ProcessLog(QStringLiteral("Qt 的中文翻译文件 qtbase_zh_CN.qm 未找到"));
    delete translator;
}

} // namespace orlendo
