// The dialog route is modal for the keyboard: with the real date picker open over a page, the
// page's controls are out of the Tab order and take no keys, and the focus goes back when the
// dialog closes.
#include "core/localization/app_localization.h"
#include "navigation/custom_route_builders.h"
#include "navigation/dialog_overlay.h"
#include "navigation/route.h"
#include "ui_kit/dates/app_calendar_date_picker.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;

namespace {
// A window whose routed area (the dialog's host) holds a page with two buttons and a shortcut.
struct PageUnderDialog
{
    QWidget window;
    QWidget *host = new QWidget(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Beneath"), host);
    QPushButton *other = new QPushButton(QStringLiteral("Also beneath"), host);
    QShortcut *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), host);
    int pressed = 0;
    int shortcutFired = 0;

    PageUnderDialog()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(host);
        auto *page = new QVBoxLayout(host);
        page->addWidget(button);
        page->addWidget(other);
        other->setFocusPolicy(Qt::TabFocus); // restored exactly, not to a default
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++pressed; });
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this] { ++shortcutFired; });
        window.resize(900, 700);
        window.show();
        window.activateWindow();
    }

    bool inDialog(const DialogOverlay *overlay) const
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == overlay || overlay->isAncestorOf(f));
    }
};

bool isFocusableForAssistiveTools(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface && iface->state().focusable;
}
} // namespace

class TestDialogFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void tabCyclesInsideTheDialog_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void tabCyclesInsideTheDialog()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        PageUnderDialog f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.button);
        QPointer<DialogOverlay> overlay = CustomRouteBuilders::dialogRoute(
            f.host, new ui::AppCalendarDatePickerPage(std::nullopt), Route::appCalendarDatePicker());
        QVERIFY(f.inDialog(overlay));
        QVERIFY(!isFocusableForAssistiveTools(f.button));

        // A control the page shows while the dialog is open is out of reach as well.
        auto *late = new QPushButton(QStringLiteral("Shown later"), f.host);
        late->show();

        QSet<QWidget *> visited;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(f.inDialog(overlay), qPrintable(QStringLiteral("press %1 left the dialog for %2")
                                                         .arg(i + 1)
                                                         .arg(now ? now->metaObject()->className() : "nothing")));
            visited.insert(now);
        }
        QVERIFY2(visited.size() >= 3, "Tab did not move among the dialog's controls");
        QCOMPARE(f.pressed, 0);

        // Closing gives the focus back, and the page its focus order as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!overlay);
        QCOMPARE(QApplication::focusWidget(), f.button);
        QCOMPARE(f.button->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(f.other->focusPolicy(), Qt::TabFocus);
        QCOMPARE(late->focusPolicy(), Qt::StrongFocus);
        QVERIFY(isFocusableForAssistiveTools(f.button));
    }

    // Keys meant for the page beneath (delivered to its controls, bubbling up from the dialog, or
    // a shortcut of the page) do nothing while the dialog is open, and work again once it closes.
    void pageBeneathTakesNoKeys()
    {
        PageUnderDialog f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.button->setFocus(Qt::TabFocusReason);
        QPointer<DialogOverlay> overlay = CustomRouteBuilders::dialogRoute(
            f.host, new ui::AppCalendarDatePickerPage(std::nullopt), Route::appCalendarDatePicker());
        QSignalSpy closed(overlay.data(), &DialogOverlay::closed);

        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select})
            QTest::keyClick(f.button, key);
        QTest::keyClick(f.host, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        // The page asks for the focus itself: it goes back into the dialog.
        f.other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(f.inDialog(overlay));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier);
        QCOMPARE(f.pressed, 0);
        QCOMPARE(f.shortcutFired, 0);
        QVERIFY(overlay && overlay->isVisible());

        overlay->dismiss();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.button);
        QTest::keyClick(f.button, Qt::Key_Space);
        QTest::keyClick(f.button, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(f.pressed, 1);
        QCOMPARE(f.shortcutFired, 1);
    }
};

QTEST_MAIN(TestDialogFocus)
#include "test_dialog_focus.moc"
