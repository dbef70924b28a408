#pragma once

#include <QString>

namespace orlendo {

// The vendor's addresses shown in the main window and opened in the web browser.
namespace vendor {
inline const QString kSiteAddress = QStringLiteral("www.orlendo.cn");
inline const QString kHomePage = QStringLiteral("https://www.orlendo.cn/");
inline const QString kMobileSite = QStringLiteral("https://m.orlendo.cn/");
inline const QString kOnlineQuestions = QStringLiteral("https://tiku.orlendo.cn/");
inline const QString kSlogan =
    QStringLiteral("Orlendo 执业药师考试训练系统 —— 章节练习 · 错题回顾 · 全真模拟");
inline const QString kContact = QStringLiteral("客服热线：400-000-0000\n服务时间：周一至周日 8:30-21:00");
} // namespace vendor

} // namespace orlendo
