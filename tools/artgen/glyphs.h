#pragma once

// Line pictograms drawn with QPainter: one per function of the program, in a
// single stroke style so that toolbar, home page, buttons and dialogs match.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace artgen {

enum class Glyph {
    Home,       // 首页
    Bank,       // 考试题库: a stack of books
    Outline,    // 考试大纲: a page with an outline
    Star,       // 我的收藏
    Exam,       // 模拟考试: a clipboard with a tick
    Computer,   // 人机对话: a monitor with a tick
    Search,     // 试题搜索
    Wrong,      // 错题回顾: a page with a cross and a redo arrow
    Update,     // 软件升级: a circle of arrows
    Globe,      // 在线题库
    Phone,      // 手机题库
    Notes,      // 学习笔记: a note with a pen
    Backup,     // 数据备份: a database with an arrow out
    Restore,    // 数据还原: a database with an arrow in
    Calculator, // 计算器
    Prev,       // 上一题
    Next,       // 下一题
    HandIn,     // 交卷: a paper with a tick
    Back,       // 返回
    Start,      // 开始考试: a play triangle
    Login,      // 登录考场: an arrow into a door
    Logout,     // 退出考场: an arrow out of a door
    Help,       // 在线帮助: a speech bubble
    Trophy,     // 考试成绩
    Person,     // 考生照片
    Emblem,     // the program's mark: a cross on a disc with a capsule
};

// Draws `glyph` centred in `box` (kept square). `ink` draws the lines,
// `accent` the small highlight of some pictograms.
void drawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& accent);

} // namespace artgen
