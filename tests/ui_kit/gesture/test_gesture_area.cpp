// The hover and press engine under every clickable control: the opacity rule, the animation rules,
// input from pointer and keyboard, and what assistive technology sees.

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/gesture/gesture_area.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

using namespace corvane::ui;

namespace {

// Moves one controller's own clock to the end of its current run.
void finish(AnimationController &controller)
{
    // Setting the clock to the end of the run stops the animation and emits its finished signal
    // within this call, so no test has to wait on real time. If a follow-up starts on arrival, the
    // controller is animating again when this returns.
    if (controller.isAnimating())
        controller.animation()->setCurrentTime(controller.animation()->duration());
}

// Runs every animation (and the follow-ups they start) to its end.
void settle(GestureArea &area)
{
    // One round is not always enough, because a run that arrives may start another. The limit of
    // 10 rounds keeps two runs that kept restarting each other from hanging the test; the checks
    // after it would then fail instead.
    for (int i = 0; i < 10 && (area.fadeController().isAnimating() || area.colorController().isAnimating()); ++i) {
        finish(area.fadeController());
        finish(area.colorController());
    }
}

// The hover colour is set whatever the effect, so a fade-only area also carries a colour that it
// could wrongly blend to.
HoverConfiguration withEffect(HoverEffect effect, QColor hoverColor)
{
    HoverConfiguration c = HoverConfiguration::color(hoverColor);
    c.effect = effect;
    return c;
}

// A bare widget with a gesture area on it and counters for its callbacks. The callbacks capture
// `this`, so a Host has to stay where it was built; its QWidget member already rules out copying.
struct Host
{
    QWidget widget;
    int taps = 0;
    int enters = 0;
    int exits = 0;
    GestureArea *area = nullptr;

    Host(HoverConfiguration hover, double tapOpacity, bool withTap, bool disabled = false)
    {
        // `hover` is the constructor's own copy. Callbacks the caller had set in it are replaced
        // by the counters.
        hover.onEnter = [this] { ++enters; };
        hover.onExit = [this] { ++exits; };
        // The tap callback starts out empty, and an empty callback is what makes an area inert.
        TapConfiguration tap{tapOpacity, {}};
        if (withTap)
            tap.onTap = [this] { ++taps; };
        // White is the colour at rest that the colour tests compare against.
        area = new GestureArea(&widget, hover, tap, BoxDecoration{Qt::white, Qt::transparent, 0, 8}, disabled);
        widget.resize(120, 40);
    }
};

} // namespace

// Qt Test runs each slot once per row of its `_data` partner. Tests that need a Host build a new
// one for each row, so no hover, press or count carries over.
class TestGestureArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opacityRule_data()
    {
        QTest::addColumn<double>("tap");
        QTest::addColumn<double>("hover"); // < 0: none
        QTest::addColumn<double>("hovered");
        QTest::addColumn<double>("pressed");
        // The hovered value is not the hover opacity itself. All four rows fit 1 - (hover - tap),
        // with 1.3 * tap used where no hover opacity is given: here 1 - (0.65 - 0.5) = 0.85, and
        // for the filter field 1 - (0.8 - 0.7) = 0.9.
        QTest::newRow("button: tap 0.5, no hover opacity") << 0.5 << -1.0 << 0.85 << 0.5;
        QTest::newRow("menu anchor: 0.7 / 0.85") << 0.7 << 0.85 << 0.85 << 0.7;
        QTest::newRow("filter field: 0.7 / 0.8") << 0.7 << 0.8 << 0.9 << 0.7;
        QTest::newRow("tap 0.7, no hover opacity") << 0.7 << -1.0 << 0.79 << 0.7;
    }
    void opacityRule()
    {
        QFETCH(double, tap);
        QFETCH(double, hover);
        QFETCH(double, hovered);
        QFETCH(double, pressed);
        HoverConfiguration config = HoverConfiguration::fade();
        // A negative value leaves the configuration as `fade()` made it, which is how a row asks
        // for no hover opacity.
        if (hover >= 0)
            config.hoverOpacity = hover;
        Host host(config, tap, true);
        QCOMPARE(host.area->opacity(), 1.0);

        host.area->pointerEntered();
        settle(*host.area);
        // The value comes out of interpolation, so it is compared with a small tolerance.
        QVERIFY(qAbs(host.area->opacity() - hovered) < 1e-9);

        host.area->pressDown();
        settle(*host.area);
        QVERIFY(qAbs(host.area->opacity() - pressed) < 1e-9);

        // The pointer is still over the area, so the release goes back to the hovered opacity and
        // not to 1.0.
        host.area->pressUp(true);
        settle(*host.area);
        QVERIFY(qAbs(host.area->opacity() - hovered) < 1e-9);
        QCOMPARE(host.taps, 1);

        host.area->pointerLeft();
        settle(*host.area);
        QCOMPARE(host.area->opacity(), 1.0);
    }

    void disabledRestsAtTapOpacity_data()
    {
        QTest::addColumn<double>("tap");
        QTest::newRow("text button") << 0.5;
        QTest::newRow("page control") << 0.7;
    }
    void disabledRestsAtTapOpacity()
    {
        QFETCH(double, tap);
        // The area has a tap callback, so what holds it back here is the disabled flag alone.
        Host host(HoverConfiguration::fade(), tap, true, true);
        QCOMPARE(host.area->opacity(), tap);
        host.area->pointerEntered();
        host.area->pressDown();
        settle(*host.area);
        QCOMPARE(host.area->opacity(), tap);
        QCOMPARE(host.enters, 0);
        QVERIFY(!host.area->isPressed());
        QCOMPARE(host.widget.focusPolicy(), Qt::NoFocus);

        // Enabled again, it fades back to full opacity and reacts.
        host.area->setDisabled(false);
        settle(*host.area);
        // The enter sent while disabled is not remembered. A hovered area with tap opacity 0.5
        // would settle at 0.85, not at 1.0.
        QCOMPARE(host.area->opacity(), 1.0);
        QCOMPARE(host.widget.focusPolicy(), Qt::StrongFocus);
        // Qt sets this attribute when a widget is given a cursor of its own, so it shows that the
        // clickable cursor is back.
        QVERIFY(host.widget.testAttribute(Qt::WA_SetCursor));
    }

    void areaWithoutTapIsInert_data()
    {
        QTest::addColumn<int>("effect");
        QTest::newRow("fade") << int(HoverEffect::fade);
        QTest::newRow("color") << int(HoverEffect::color);
        QTest::newRow("fadeAndColor") << int(HoverEffect::fadeAndColor);
    }
    void areaWithoutTapIsInert()
    {
        QFETCH(int, effect);
        // Red differs from the white at rest, so a blend that ran by mistake would show in the
        // decoration colour.
        Host host(withEffect(HoverEffect(effect), Qt::red), 0.5, false);
        host.area->pointerEntered();
        host.area->pressDown();
        host.area->pressUp(true);
        host.area->pointerLeft();
        // Checked without settling first, since settling would finish a wrongly started run and
        // hide it.
        QVERIFY(!host.area->fadeController().isAnimating());
        QVERIFY(!host.area->colorController().isAnimating());
        QCOMPARE(host.area->opacity(), 1.0);
        QCOMPARE(host.area->decorationColor(), QColor(Qt::white));
        QCOMPARE(host.enters, 0);
        QCOMPARE(host.exits, 0);
        QVERIFY(!host.widget.testAttribute(Qt::WA_SetCursor));
        QCOMPARE(host.widget.focusPolicy(), Qt::NoFocus);
    }

    // A colour blend is never cut short: it completes, then runs back if the pointer left meanwhile.
    void colorBlendCompletesBeforeRunningBack()
    {
        Host host(HoverConfiguration::color(QColor(Qt::black)), 0.7, true);
        auto &color = host.area->colorController();
        host.area->pointerEntered();
        QVERIFY(color.isAnimating());
        // Part of the way only, so that the pointer leaves while the blend is still running.
        color.animation()->setCurrentTime(40);
        host.area->pointerLeft();
        QCOMPARE(color.target(), 1.0);
        QVERIFY(color.isAnimating());

        // `settle` would also play the run back, and the moment of full black could not be
        // checked.
        finish(color);
        QCOMPARE(host.area->decorationColor(), QColor(Qt::black));
        // The follow-up started at arrival runs back to rest.
        QVERIFY(color.isAnimating());
        QCOMPARE(color.target(), 0.0);
        finish(color);
        QCOMPARE(host.area->decorationColor(), QColor(Qt::white));
        QCOMPARE(host.enters, 1);
        QCOMPARE(host.exits, 1);
    }

    // Each run from rest takes its whole written duration, however short its distance (a button's
    // hover fade only goes to 0.3); a fade and a colour blend of one area run side by side.
    void runsFromRestTakeTheFullDuration_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("fadeMs");
        QTest::addColumn<int>("colorMs"); // 0: the blend stays at rest
        QTest::newRow("hover") << QStringList{QStringLiteral("enter")} << 120 << 120;
        QTest::newRow("press") << QStringList{QStringLiteral("press")} << 120 << 0;
        // The hover blend has settled before the press, and a press starts no blend of its own, so
        // the colour stays still while the fade goes on from 0.3 to 1.
        QTest::newRow("press from hover") << QStringList{QStringLiteral("enter"), QStringLiteral("press")} << 120 << 0;
        QTest::newRow("leave after hover")
            << QStringList{QStringLiteral("enter"), QStringLiteral("leave")} << 180 << 180;
    }
    void runsFromRestTakeTheFullDuration()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, fadeMs);
        QFETCH(int, colorMs);
        Host host(withEffect(HoverEffect::fadeAndColor, QColor(Qt::black)), 0.5, true);
        for (const QString &step : steps) {
            // Settling comes before each step, not after it, so every step starts from rest and
            // the run of the last one is still going when it is measured.
            settle(*host.area);
            if (step == QLatin1String("enter"))
                host.area->pointerEntered();
            else if (step == QLatin1String("leave"))
                host.area->pointerLeft();
            else
                host.area->pressDown();
        }
        auto &fade = host.area->fadeController();
        auto &color = host.area->colorController();
        QVERIFY(fade.isAnimating());
        QCOMPARE(fade.animation()->duration(), fadeMs);
        QCOMPARE(color.isAnimating(), colorMs > 0);
        if (colorMs > 0)
            QCOMPARE(color.animation()->duration(), colorMs);
    }

    // A hover that ends half-way through its fade returns over the share of the way it came.
    void reversalMidRunIsShortened()
    {
        Host host(HoverConfiguration::fade(), 0.5, true);
        auto &fade = host.area->fadeController();
        host.area->pointerEntered();
        fade.animation()->setCurrentTime(20);
        // The value is read back rather than worked out from the 20 ms, so the test does not
        // depend on the easing curve.
        const double reached = fade.value();
        QVERIFY(reached > 0 && reached < 0.3);
        host.area->pointerLeft();
        QVERIFY(fade.isAnimating());
        QCOMPARE(fade.target(), 0.0);
        // The way back is 180 ms for the whole 0.3 and shrinks in proportion: had the fade reached
        // 0.1, it would take 180 * 0.1 / 0.3 = 60 ms. Unlike a colour blend, a fade turns round at
        // once.
        QCOMPARE(fade.animation()->duration(), int(std::lround(180 * reached / 0.3)));
    }

    // A press never waits for the hover fade.
    void pressDuringHoverFadeStartsAtOnce()
    {
        Host host(HoverConfiguration::fade(), 0.5, true);
        auto &fade = host.area->fadeController();
        host.area->pointerEntered();
        QVERIFY(fade.isAnimating());
        // With tap opacity 0.5, a fade value of 0.3 gives the hovered opacity 1 - 0.3 * 0.5 =
        // 0.85; a press goes to 1.0, the full tap opacity.
        QVERIFY(qAbs(fade.target() - 0.3) < 1e-9);
        fade.animation()->setCurrentTime(30);
        host.area->pressDown();
        QVERIFY(fade.isAnimating());
        QCOMPARE(fade.target(), 1.0);
        // The press goes on in the same direction: its own 120 ms, not the remaining hover time.
        QCOMPARE(fade.animation()->duration(), 120);
    }

    // A release during the press fade is honoured when the fade arrives.
    void releaseDuringPressFadeReturns()
    {
        Host host(HoverConfiguration::fade(), 0.5, true);
        host.area->pressDown();
        host.area->pressUp(true);
        // The tap counts at the release itself and does not wait for the fade.
        QCOMPARE(host.taps, 1);
        QCOMPARE(host.area->fadeController().target(), 1.0);
        // This takes two rounds: the press fade arrives at 1.0, then its follow-up runs back to 0.
        // The pointer never entered, so the area ends at full opacity and not at the hovered one.
        settle(*host.area);
        QCOMPARE(host.area->opacity(), 1.0);
    }

    void keyboardActivates_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void keyboardActivates()
    {
        QFETCH(int, key);
        Host host(HoverConfiguration::fade(), 0.5, true);
        // Keys go to the widget, not to the area, so this also covers the area picking up its
        // widget's events.
        QTest::keyPress(&host.widget, Qt::Key(key));
        QVERIFY(host.area->isPressed());
        QCOMPARE(host.area->fadeController().target(), 1.0);
        // Holding the key down only presses; the tap comes with the release, as it does for the
        // pointer.
        QCOMPARE(host.taps, 0);
        QTest::keyRelease(&host.widget, Qt::Key(key));
        QVERIFY(!host.area->isPressed());
        QCOMPARE(host.taps, 1);
        // Other keys do nothing.
        QTest::keyClick(&host.widget, Qt::Key_A);
        QCOMPARE(host.taps, 1);
    }

    void focusRingOnlyForKeyboardFocus_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("ring");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
        QTest::newRow("other") << int(Qt::OtherFocusReason) << false;
    }
    void focusRingOnlyForKeyboardFocus()
    {
        QFETCH(int, reason);
        QFETCH(bool, ring);
        Host host(HoverConfiguration::fade(), 0.5, true);
        // The widget is never shown and so gets no real focus. Sending the event directly also
        // lets each row choose the reason.
        QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
        QCoreApplication::sendEvent(&host.widget, &in);
        QCOMPARE(host.area->hasKeyboardFocus(), ring);
        // The ring goes away on any loss of focus, so the reason given here is not a keyboard one.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&host.widget, &out);
        QVERIFY(!host.area->hasKeyboardFocus());
    }

    void accessibleButton()
    {
        int taps = 0;
        AppTextButton button([&taps] { ++taps; }, QStringLiteral("Select all"));
        // Qt keeps the interface in its own cache and owns it, so it must not be deleted here.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Select all"));
        QVERIFY(!iface->state().disabled);
        QVERIFY(iface->state().focusable);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 1);

        // This button shares the counter with the first one, so a count that stays at 1 shows that
        // its callback did not run.
        AppTextButton disabled([&taps] { ++taps; }, QStringLiteral("Select all"), false);
        QAccessibleInterface *disabledIface = QAccessible::queryAccessibleInterface(&disabled);
        QVERIFY(disabledIface->state().disabled);
        QVERIFY(disabledIface->actionInterface()->actionNames().isEmpty());
        // A client may ask for the action without looking at the list of names, so an empty list
        // is not enough: the press itself must do nothing.
        disabledIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 1);
    }
};

// Supplies `main` with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGestureArea)
#include "test_gesture_area.moc"
