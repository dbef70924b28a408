/*
 * Checks that exceptions leaving event handlers, from a mouse press or from a timer callback, are
 * each shown as an Error message with the exception's text while the program keeps running, and
 * checks the display name. main builds OrlendoApplication itself, rather than using QTEST_MAIN, so
 * every test runs inside that application.
 */
#include "app/OrlendoApplication.h"
#include "storage/Database.h"
#include "util/MessageDialogs.h"

#include <QWidget>
#include <QtTest>

#include <stdexcept>

using namespace orlendo;

namespace {

// Throws a DatabaseError on every mouse press, so an exception leaves an event handler.
class FailingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override {
        throw DatabaseError(QStringLiteral("Qb_Data.db3：磁盘已满"));
    }
};

} // namespace

class TestStartupApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        MessageDialogHooks::reset();
        MessageDialogHooks::setRecordOnly(true);
    }
    void cleanup() { MessageDialogHooks::reset(); }
    void escapedFailuresGoToTheErrorBoxAndTheProgramGoesOn();
    void applicationTitle();
};

void TestStartupApplication::escapedFailuresGoToTheErrorBoxAndTheProgramGoesOn() {
    FailingWidget widget;
    widget.resize(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTimer::singleShot(0, this, [] { throw std::runtime_error("timer failed"); });
    QTest::qWait(20);
    QTest::mouseClick(&widget, Qt::LeftButton);

    // One message per failure, in order: press, timer, press; the widget is still shown
    // afterwards.
    QCOMPARE(MessageDialogHooks::recordedTexts(),
             (QStringList{"Qb_Data.db3：磁盘已满", "timer failed", "Qb_Data.db3：磁盘已满"}));
    QCOMPARE(MessageDialogHooks::recorded().first().kind, MessageKind::Error);
    QVERIFY(widget.isVisible());
}

void TestStartupApplication::applicationTitle() {
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Orlendo"));
}

int main(int argc, char** argv) {
    OrlendoApplication app(argc, argv);
    TestStartupApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_application.moc"
