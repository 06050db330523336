// The popup layer: lifetimes that stand still while a card is held, the order of the stack, swipes,
// remove-all, the error records, plain-text bodies, what the pointer reaches and what assistive
// technology hears. Time comes from a clock the tests move by hand and from the animations' own
// clocks; nothing waits for a lifetime to pass.

#include "core/errors/app_exception.h"
#include "core/errors/app_exception_types.h"
#include "core/localization/app_localization.h"
#include "core/ui_requests/popup_notification.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"
#include "navigation/router_popup_presenter.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"
#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/popups/pausable_timer.h"
#include "ui_kit/popups/popup_alert_item_widget.h"
#include "ui_kit/popups/popup_notification_stack.h"
#include "ui_kit/popups/popup_notification_widget.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/popups/popups_animated_list.h"
#include "ui_kit/popups/timer_clock.h"
#include "ui_kit/theme/app_theme.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QTest>
#include <QUuid>
#include <QVariantAnimation>

#include <cmath>
#include <map>
#include <stdexcept>

using namespace corvane;
using namespace corvane::ui;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A clock that moves only when told, firing what falls due in order.
class ManualClock : public TimerClock
{
public:
    qint64 nowMs() const override { return m_now; }
    // Stores the absolute due time: at 1000 with a delay of 2500 the alarm is due at 3500. A
    // negative delay counts as 0, yet even then nothing fires until advance() runs. Handles count
    // up from 1, so 0 is not handed out.
    int schedule(qint64 delayMs, std::function<void()> fire) override
    {
        m_alarms.emplace(++m_next, Alarm{m_now + std::max<qint64>(0, delayMs), std::move(fire)});
        return m_next;
    }
    // A handle that already fired or was removed is no longer in the map, and erasing it does
    // nothing.
    void unschedule(int handle) override { m_alarms.erase(handle); }

    // Moves the time forward, running what falls due on the way, earliest first. From 1000,
    // advance(2500) with alarms at 1500 and 3500 fires both, each seeing its own due time as now,
    // and ends at 3500.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        // The map is searched anew on each round because a callback may schedule or remove alarms;
        // one it adds within the target still fires in this call. A callback that kept adding
        // alarms with no delay would never let the loop end.
        for (;;) {
            auto due = m_alarms.end();
            for (auto it = m_alarms.begin(); it != m_alarms.end(); ++it) {
                // An alarm exactly at the target counts as due. The map is ordered by handle and
                // the second comparison is strict, so of two alarms at the same time the one
                // scheduled first fires first.
                if (it->second.at <= target && (due == m_alarms.end() || it->second.at < due->second.at))
                    due = it;
            }
            if (due == m_alarms.end())
                break;
            // The clock stands at the alarm's time before the callback runs, so a delay it
            // schedules counts from there and not from the target.
            m_now = due->second.at;
            // Taken out and erased before the call: the callback may change the map, which could
            // remove this very entry and leave the iterator invalid.
            auto fire = std::move(due->second.fire);
            m_alarms.erase(due);
            fire();
        }
        m_now = target;
    }
    // Alarms neither fired nor removed; zero shows that the timers were unscheduled and not merely
    // forgotten.
    int pending() const { return int(m_alarms.size()); }

private:
    struct Alarm
    {
        qint64 at;
        std::function<void()> fire;
    };
    qint64 m_now = 1000;
    int m_next = 0;
    std::map<int, Alarm> m_alarms;
};

// The page under the popups: counts the presses that reach it.
class Page : public QWidget
{
public:
    int presses = 0;

protected:
    // The base handler would ignore the press and let it go on to the parent; without that call
    // the press ends here and is counted once.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void paintEvent(QPaintEvent *) override {}
};

// Jumps a running animation to its end, which also triggers what follows its finish. That may
// start another run, hence the loop, and the limit of five keeps one that restarts itself from
// hanging the test.
void finish(AnimationController &controller)
{
    for (int i = 0; i < 5 && controller.isAnimating(); ++i)
        controller.animation()->setCurrentTime(controller.animation()->duration());
}

// A window-sized page wrapped in the popup layer, on the hand-moved clock.
struct Layer
{
    // Members are destroyed in reverse order, so the window and the popups inside it go first,
    // while the clock they may still call is alive. Keep the clock declared above the window.
    ManualClock clock;
    QWidget window;
    Page *page = new Page;
    PopupNotificationsWidget *popups = nullptr;

    Layer()
    {
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.setAutoFillBackground(true);
        popups = new PopupNotificationsWidget(page, &window);
        stack().setTimerClock(clock);
        window.resize(1300, 800);
        popups->setGeometry(window.rect());
        window.show();
    }
    PopupNotificationStack &stack() const { return popups->stack(); }

    // An empty lifetime means the default of 3 s, not an endless one; that takes an infinite
    // value. Returns the uuid by which the tests find the popup again.
    QString add(std::optional<double> lifetime, const QString &message = QStringLiteral("errors.noInternet"))
    {
        ErrorPopupNotification popup = ErrorPopupNotification::fromFailureText(message);
        popup.lifetime = lifetime;
        return popups->showPopup(popup);
    }
    // Every running animation of the layer to its end.
    void settle()
    {
        finish(stack().panelController());
        for (PopupAlertItemWidget *item : stack().list()->items()) {
            finish(item->transition());
            finish(item->swipe());
        }
    }
    PopupNotificationWidget *card(const QString &uuid) const
    {
        PopupAlertItemWidget *item = stack().itemWidget(uuid);
        return item ? qobject_cast<PopupNotificationWidget *>(item->card()) : nullptr;
    }
};

// Mouse input straight to a card, at a place on the screen (the card moves under a swiping
// pointer) and with timestamps of our choosing, so a swipe's speed is known.
void sendMouse(QWidget *target, QEvent::Type type, QPoint global, quint64 timestamp)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    event.setTimestamp(timestamp);
    // Delivered at once and directly to the card, without asking which widget lies under the
    // point; pointerReachesThePageOutsideCards() goes through the window for that.
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestPopupStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(AppLocalization::init());
        AppTheme::loadFonts();
    }

    void lifetimes_data();
    void lifetimes();
    void stackOrderAndInsertion();
    void swipes_data();
    void swipes();
    void closeAndRemoveAll();
    void errorRecords_data();
    void errorRecords();
    void bodyIsPlainTextAndDetailsAreCapped();
    void serverTextsAreCappedWhereTheyEnter_data();
    void serverTextsAreCappedWhereTheyEnter();
    void pointerReachesThePageOutsideCards();
    void accessibility();
    void popupNavigation();
    void screenshot();
};

void TestPopupStack::lifetimes_data()
{
    QTest::addColumn<std::optional<double>>("lifetime");
    QTest::addColumn<int>("pressAtMs");
    QTest::addColumn<int>("holdMs");
    // Unpaused time after which the popup is gone; -1: never.
    QTest::addColumn<int>("removedAfterMs");

    QTest::newRow("2.5 s") << std::optional<double>(2.5) << 0 << 0 << 2500;
    QTest::newRow("absent lifetime: 3 s") << std::optional<double>() << 0 << 0 << 3000;
    // 1.2345 s is 1234.5 ms, which rounds up to 1235; cutting off the fraction would give 1234.
    QTest::newRow("rounded to whole ms") << std::optional<double>(1.2345) << 0 << 0 << 1235;
    // Pressed after 1000 ms and held for 4000, the popup has 1500 ms left on release. It goes 6500
    // ms after it appeared, of which 2500 count.
    QTest::newRow("held 4 s keeps the rest") << std::optional<double>(2.5) << 1000 << 4000 << 2500;
    QTest::newRow("infinite") << std::optional<double>(NotificationLifetime::infinite()) << 0 << 0 << -1;
    QTest::newRow("negative infinity too") << std::optional<double>(-NotificationLifetime::infinite()) << 0 << 0 << -1;
}

void TestPopupStack::lifetimes()
{
    QFETCH(std::optional<double>, lifetime);
    QFETCH(int, pressAtMs);
    QFETCH(int, holdMs);
    QFETCH(int, removedAfterMs);

    Layer layer;
    const QString uuid = layer.add(lifetime);
    layer.settle();
    // Unpaused time used so far: the hold itself is not added, as the lifetime stands still during
    // it.
    int counted = 0;
    if (holdMs > 0) {
        layer.clock.advance(pressAtMs);
        counted += pressAtMs;
        PopupNotificationWidget *card = layer.card(uuid);
        QVERIFY(card);
        sendMouse(card, QEvent::MouseButtonPress, card->mapToGlobal(QPoint(40, 20)), 10);
        layer.clock.advance(holdMs);
        QVERIFY2(layer.stack().uuids().contains(uuid), "a held popup expired");
        sendMouse(card, QEvent::MouseButtonRelease, card->mapToGlobal(QPoint(40, 20)), 20);
    }
    if (removedAfterMs < 0) {
        layer.clock.advance(3600 * 1000);
        QCOMPARE(layer.stack().uuids(), QStringList{uuid});
        QCOMPARE(layer.stack().timerCount(), 0);
        return;
    }
    // One millisecond short of the end, then the last one. For the held row that is 2500 - 1000 -
    // 1 = 1499: still there, and gone 1 ms later.
    layer.clock.advance(removedAfterMs - counted - 1);
    QCOMPARE(layer.stack().uuids(), QStringList{uuid});
    layer.clock.advance(1);
    QVERIFY(layer.stack().uuids().isEmpty());
    QCOMPARE(layer.stack().timerCount(), 0);
    // The last popup takes the panel with it while its card animates out.
    QVERIFY(layer.stack().panelController().isAnimating());
    QCOMPARE(layer.stack().panelController().target(), 0.0);
}

void TestPopupStack::stackOrderAndInsertion()
{
    Layer layer;
    const QString first = layer.add(std::nullopt, QStringLiteral("first"));
    // Into an empty stack: the card is in place at once and the whole panel slides in.
    PopupAlertItemWidget *firstItem = layer.stack().itemWidget(first);
    QCOMPARE(firstItem->transition().value(), 1.0);
    QVERIFY(layer.stack().panelController().isAnimating());
    QCOMPARE(layer.stack().panelOffset(), layer.stack().panelWidth());
    layer.settle();
    QCOMPARE(layer.stack().panelOffset(), 0);

    const QString second = layer.add(std::nullopt, QStringLiteral("second"));
    PopupAlertItemWidget *secondItem = layer.stack().itemWidget(second);
    QVERIFY(secondItem->transition().isAnimating());
    // Over the first 35 % the gap opens with the card still out of view; then the card slides in.
    secondItem->transition().animation()->setCurrentTime(105);
    // The slot already has its full height, while the card's left edge is still at or beyond the
    // right edge of the item.
    QCOMPARE(secondItem->currentHeight(), secondItem->naturalHeight());
    QVERIFY(secondItem->cardGeometry().left() >= secondItem->width());
    secondItem->transition().animation()->setCurrentTime(200);
    QVERIFY(secondItem->cardGeometry().left() > PopupAlertItemWidget::horizontalPadding);
    QVERIFY(secondItem->cardGeometry().left() < secondItem->width());
    const QString third = layer.add(std::nullopt, QStringLiteral("third"));
    layer.settle();

    // Newest first, in the list of uuids as well as from top to bottom on the screen.
    QCOMPARE(layer.stack().uuids(), (QStringList{third, second, first}));
    const QList<PopupAlertItemWidget *> items = layer.stack().list()->items();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->uuid(), third);
    QVERIFY(items[0]->y() < items[1]->y() && items[1]->y() < items[2]->y());
    QCOMPARE(items[2]->cardGeometry().left(), PopupAlertItemWidget::horizontalPadding);
    for (const QString &uuid : {first, second, third}) {
        QCOMPARE(uuid.size(), 36);
        QCOMPARE(QUuid::fromString(uuid).version(), QUuid::Random);
    }
}

void TestPopupStack::swipes_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<bool>("dismissed");

    // Distance or speed can dismiss: 60 px in 1000 ms is 60 px/s and springs back, while 60 px in
    // 40 ms is 1500 px/s and dismisses. 200 px in 1000 ms is only 200 px/s but far enough. To the
    // left, even 6000 px/s does nothing.
    QTest::newRow("left, far and fast") << -300 << 50 << false;
    QTest::newRow("right, short and slow") << 60 << 1000 << false;
    QTest::newRow("right, past the threshold") << 200 << 1000 << true;
    QTest::newRow("right, short but flung") << 60 << 40 << true;
}

void TestPopupStack::swipes()
{
    QFETCH(int, dx);
    QFETCH(int, durationMs);
    QFETCH(bool, dismissed);

    Layer layer;
    // A second popup that never expires keeps the panel in place, so what is seen below is the
    // swiped item alone.
    const QString keep = layer.add(NotificationLifetime::infinite(), QStringLiteral("stays"));
    const QString uuid = layer.add(2.5, QStringLiteral("swiped"));
    layer.settle();
    PopupAlertItemWidget *item = layer.stack().itemWidget(uuid);
    PopupNotificationWidget *card = layer.card(uuid);
    const QPoint start = card->mapToGlobal(QPoint(100, 20));
    sendMouse(card, QEvent::MouseButtonPress, start, 1000);
    const int steps = 4;
    // Four even moves: for 200 px in 1000 ms they reach 50, 100, 150 and 200 px at 1250, 1500,
    // 1750 and 2000. The release repeats the last position and time.
    for (int i = 1; i <= steps; ++i)
        sendMouse(card, QEvent::MouseMove, start + QPoint(dx * i / steps, 0), 1000 + quint64(durationMs * i / steps));
    // A swipe only follows the pointer to the right; leftwards it stays at 0 instead of going
    // negative.
    if (dx < 0)
        QCOMPARE(item->swipe().value(), 0.0);
    else
        QVERIFY(item->swipe().value() > 0.0);
    // Held and swiped: the lifetime stands still.
    layer.clock.advance(5000);
    QVERIFY(layer.stack().uuids().contains(uuid));
    sendMouse(card, QEvent::MouseButtonRelease, start + QPoint(dx, 0), 1000 + quint64(durationMs));

    // The swipe settles, and a dismissal closes the slot before the item goes.
    for (int i = 0; i < 5; ++i) {
        // One finish may start the next animation on the same item, such as the closing slot after
        // the swipe, so the item's controllers are looked up afresh on each round.
        finish(item->swipe());
        for (AnimationController *c : item->findChildren<AnimationController *>())
            finish(*c);
    }
    if (dismissed) {
        QCOMPARE(layer.stack().uuids(), QStringList{keep});
        QVERIFY(!layer.stack().timer(uuid));
        // Removed instantly: no card is shown while the slot goes.
        QVERIFY(!item->card());
        return;
    }
    QCOMPARE(item->swipe().value(), 0.0);
    QCOMPARE(layer.stack().uuids(), (QStringList{uuid, keep}));
    // Back at rest, the lifetime runs again from where it stood.
    QVERIFY(layer.stack().timer(uuid)->isRunning());
    // The clock did not move between adding and pressing, and the 5000 ms of the hold do not
    // count, so all of the 2.5 s is left: present at 2499, gone at 2500.
    layer.clock.advance(2499);
    QVERIFY(layer.stack().uuids().contains(uuid));
    layer.clock.advance(1);
    QVERIFY(!layer.stack().uuids().contains(uuid));
}

void TestPopupStack::closeAndRemoveAll()
{
    Layer layer;
    const QString closed = layer.add(std::nullopt, QStringLiteral("closed"));
    layer.add(1.0);
    layer.add(NotificationLifetime::infinite());
    layer.add(5.0);
    layer.settle();

    QWidget *cross = layer.card(closed)->closeButton();
    QVERIFY(cross);
    QTest::mouseClick(cross, Qt::LeftButton);
    QVERIFY(!layer.stack().uuids().contains(closed));
    // A closed card animates out as a card without its cross.
    const QList<PopupAlertItemWidget *> items = layer.stack().list()->items();
    // The uuid has already left the stack, but the item stays in the list while it animates out,
    // so it is searched for there.
    auto leaving = std::find_if(items.begin(), items.end(), [&](auto *i) { return i->uuid() == closed; });
    QVERIFY(leaving != items.end());
    auto *look = qobject_cast<PopupNotificationWidget *>((*leaving)->card());
    QVERIFY(look && !look->closeButton());
    QCOMPARE((*leaving)->transition().target(), 0.0);

    // The timers of the 1 s and 5 s popups: the closed one lost its timer and the infinite one has
    // none.
    QCOMPARE(layer.stack().timerCount(), 2);
    QWidget *removeAll = layer.stack().removeAllControl();
    QVERIFY(removeAll->isVisible());
    QTest::mouseClick(removeAll, Qt::LeftButton);
    QVERIFY(layer.stack().uuids().isEmpty());
    QCOMPARE(layer.stack().timerCount(), 0);
    // Dropping the timers is not enough; their alarms must be gone from the clock too. The minute
    // below, far longer than 5 s, would bring out a late one.
    QCOMPARE(layer.clock.pending(), 0);
    layer.clock.advance(60 * 1000);
    layer.settle();
    // Deferred deletes wait for an event loop, and none runs here, so they are sent by hand before
    // the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(layer.stack().list()->items().isEmpty());
    QVERIFY(!removeAll->isVisible());
}

void TestPopupStack::errorRecords_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("body");

    // Foreign exceptions show their what() text. An AppException shows the translation of its key
    // or, when its text is not a key, the text itself with the details on the next line.
    QTest::newRow("not an AppException") << std::make_exception_ptr(std::runtime_error("socket closed by peer"))
                                         << QStringLiteral("socket closed by peer");
    QTest::newRow("keyed AppException") << std::make_exception_ptr(UnauthorizedException())
                                        << AppLocalization::translate(QStringLiteral("errors.unauthorized"));
    QTest::newRow("server's own message with details")
        << std::make_exception_ptr(AppException(QStringLiteral("Device is blocked"), QStringLiteral("code 17")))
        << QStringLiteral("Device is blocked\ncode 17");
    QTest::newRow("plain AppException") << std::make_exception_ptr(AppException())
                                        << AppLocalization::translate(QStringLiteral("errors.unknownException"));
}

void TestPopupStack::errorRecords()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, body);

    const ErrorPopupNotification popup = ErrorPopupNotification::fromFailure(failure);
    QCOMPARE(popup.title, QStringLiteral("popupNotification.title.error"));
    QCOMPARE(popup.icon, ErrorPopupNotification::errorIcon);
    QVERIFY(!popup.lifetime);
    QCOMPARE(popup.backgroundColor(), 0xFFFFEDEDu);
    QCOMPARE(popup.borderColor(), 0xFFF4C7C7u);

    Layer layer;
    const QString uuid = layer.popups->showPopup(popup);
    PopupNotificationWidget *card = layer.card(uuid);
    QCOMPARE(card->titleText(), AppLocalization::translate(QStringLiteral("popupNotification.title.error")));
    QCOMPARE(card->bodyText(), body);
}

void TestPopupStack::bodyIsPlainTextAndDetailsAreCapped()
{
    // Markup in the message must reach the screen as typed; a label that detects rich text by
    // itself would show a bold word.
    ErrorPopupNotification popup = ErrorPopupNotification::fromFailureText(QStringLiteral("<b>bold</b> & <i>x</i>"));
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("stack frame %1 of a very long technical trace that nobody reads").arg(i);
    popup.details = lines.join(QLatin1Char('\n'));

    Layer layer;
    PopupNotificationWidget *card = layer.card(layer.popups->showPopup(popup));
    const QStringList shown = card->bodyText().split(QLatin1Char('\n'));
    QCOMPARE(shown.first(), QStringLiteral("<b>bold</b> & <i>x</i>"));
    // The message takes the first line and the 30 detail lines are cut to detailLines, the last of
    // them ending in an ellipsis.
    QCOMPARE(shown.size(), 1 + PopupNotificationWidget::detailLines);
    QVERIFY(shown.last().endsWith(QChar(0x2026)));
    for (QLabel *label : card->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // The card stays a card, not a wall of text.
    QVERIFY(card->height() < 200);

    const ErrorPopupNotification alert = ErrorPopupNotification::notSecureConnectionAt(QStringLiteral("14:05"));
    QVERIFY(alert.isInfinite());
    QVERIFY(alert.translatedMessage().contains(QStringLiteral("14:05")));
}

void TestPopupStack::serverTextsAreCappedWhereTheyEnter_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    // A server's error page quoted whole: a mebibyte on one line.
    const QString huge = QStringLiteral("<html>") + QString(1 << 20, QLatin1Char('x'));
    QTest::newRow("server message") << std::make_exception_ptr(AppException(huge));
    QTest::newRow("server details") << std::make_exception_ptr(AppException(QStringLiteral("Refused"), huge));
    QTest::newRow("failure text") << std::make_exception_ptr(std::runtime_error(huge.toStdString()));
}

void TestPopupStack::serverTextsAreCappedWhereTheyEnter()
{
    QFETCH(std::exception_ptr, failure);
    const ErrorPopupNotification popup = ErrorPopupNotification::fromFailure(failure);
    // The limits hold in the record itself, before a card sees it. A long message keeps its
    // beginning, and the row with long details keeps its short message whole.
    QVERIFY(popup.message.size() <= ErrorPopupNotification::maxMessageLength);
    QVERIFY(popup.details.value_or(QString()).size() <= ErrorPopupNotification::maxDetailsLength);
    QVERIFY(popup.message.startsWith(QStringLiteral("<html>")) || popup.message == QStringLiteral("Refused"));

    Layer layer;
    PopupNotificationWidget *card = layer.card(layer.popups->showPopup(popup));
    QVERIFY(card->bodyText().size() <=
            ErrorPopupNotification::maxMessageLength + 1 + ErrorPopupNotification::maxDetailsLength);
    for (QLabel *label : card->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestPopupStack::pointerReachesThePageOutsideCards()
{
    Layer layer;
    QVERIFY(QTest::qWaitForWindowExposed(&layer.window));
    // Added first, so it ends up below the other one; its finite lifetime gives it a timer to
    // watch at the end.
    const QString lower = layer.add(5.0);
    const QString upper = layer.add(NotificationLifetime::infinite());
    layer.settle();
    PopupNotificationWidget *card = layer.card(lower);
    const QPoint onCard = card->mapTo(&layer.window, QPoint(card->width() / 2, card->height() / 2));
    // In window coordinates, since one padding below its bottom edge is used as a point in the gap
    // between the two cards.
    const QRect upperCard(layer.card(upper)->mapTo(&layer.window, QPoint(0, 0)), layer.card(upper)->size());
    const QRect list = layer.stack().list()->geometry();

    const QList<QPoint> outside{
        // The shaded panel above the remove-all button, the list's side padding, its top padding,
        // the gap between two cards, below the list.
        QPoint(layer.window.width() - 20, 30),
        QPoint(list.left() + 6, onCard.y()),
        QPoint(onCard.x(), list.top() + 2),
        QPoint(onCard.x(), upperCard.bottom() + PopupAlertItemWidget::verticalPadding),
        QPoint(onCard.x(), list.bottom() + 20),
    };
    for (const QPoint &at : outside) {
        const int before = layer.page->presses;
        // Sent through the window, so Qt itself picks the widget under the point; an event sent
        // straight to the page would prove nothing.
        QTest::mouseClick(layer.window.windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY2(layer.page->presses == before + 1,
                 qPrintable(QStringLiteral("blocked at %1,%2").arg(at.x()).arg(at.y())));
    }
    // The card itself keeps the pointer, and holding it stops its lifetime.
    const int before = layer.page->presses;
    QTest::mousePress(layer.window.windowHandle(), Qt::LeftButton, {}, onCard);
    QCOMPARE(layer.page->presses, before);
    // A mere press is enough to stop the timer, and the release without a swipe starts it again.
    QVERIFY(!layer.stack().timer(lower)->isRunning());
    QTest::mouseRelease(layer.window.windowHandle(), Qt::LeftButton, {}, onCard);
    QVERIFY(layer.stack().timer(lower)->isRunning());
}

void TestPopupStack::accessibility()
{
    Layer layer;
    // Switched on before the popup is shown, as Qt skips part of its accessibility work while no
    // client is active.
    QAccessible::setActive(true);
    ErrorPopupNotification popup = ErrorPopupNotification::fromFailureText(QStringLiteral("errors.noInternet"));
    const QString uuid = layer.popups->showPopup(popup);
    PopupNotificationWidget *card = layer.card(uuid);
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(card);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QVERIFY(alert->text(QAccessible::Name).contains(popup.translatedTitle()));
    QVERIFY(alert->text(QAccessible::Name).contains(popup.translatedMessage()));

    QAccessibleInterface *close = QAccessible::queryAccessibleInterface(card->closeButton());
    QCOMPARE(close->role(), QAccessible::Button);
    QCOMPARE(close->text(QAccessible::Name), AppLocalization::translate(QStringLiteral("popupNotification.close")));
    // A missing key could still give the same text on both sides of the comparison above, so its
    // presence is checked separately.
    QVERIFY(AppLocalization::contains(QStringLiteral("popupNotification.close")));
    QAccessibleInterface *removeAll = QAccessible::queryAccessibleInterface(layer.stack().removeAllControl());
    QCOMPARE(removeAll->role(), QAccessible::Button);
    QCOMPARE(removeAll->text(QAccessible::Name),
             AppLocalization::translate(QStringLiteral("popupNotification.removeAllButton")));
}

void TestPopupStack::popupNavigation()
{
    // Only the splash route gets a page of its own here; the helper supplies plain ones, because
    // the router refuses a table with a page missing.
    PageTable pages;
    pages.insert(QString::fromLatin1(routes::SplashRoute.name), [](const PageContext &) { return new QWidget; });
    pages = test::withPlainPages(pages);
    AppRouter router(pages);
    const ErrorPopupNotification popup = ErrorPopupNotification::fromFailureText(QStringLiteral("x"));

    // No layer around the navigator yet: nowhere to show it, and nothing breaks.
    QCOMPARE(PopupNavigation::showPopup(router, popup), std::nullopt);
    QWidget window;
    auto *layer = new PopupNotificationsWidget(router.rootNavigator(), &window);
    // The layer is there before the first page, so a popup raised while it is built is kept.
    const std::optional<QString> early = PopupNavigation::showPopup(router, popup);
    QVERIFY(early);
    router.replaceAll(Route::splash());
    const std::optional<QString> uuid = PopupNavigation::showPopup(router, popup);
    QVERIFY(uuid);
    QCOMPARE(layer->stack().uuids(), (QStringList{*uuid, *early}));
    // The layers below the router reach the same layer through their presenter, until the router goes.
    auto shared = std::make_shared<AppRouter>(pages);
    RouterPopupPresenter presenter(shared);
    auto *sharedLayer = new PopupNotificationsWidget(shared->rootNavigator(), &window);
    presenter.showPopup(popup);
    QCOMPARE(sharedLayer->stack().uuids().size(), 1);
    // The navigator leaves the layer before the router that owns it goes. Resetting the one
    // pointer held here then ends the router although the presenter still exists, and its next
    // popup goes nowhere: the count stays at 1.
    shared->rootNavigator()->setParent(nullptr);
    shared.reset();
    presenter.showPopup(popup);
    QCOMPARE(sharedLayer->stack().uuids().size(), 1);
    // The router owns its navigator.
    router.rootNavigator()->setParent(nullptr);
}

void TestPopupStack::screenshot()
{
    Layer layer;
    layer.add(std::nullopt, QStringLiteral("errors.noInternet"));
    ErrorPopupNotification withDetails = ErrorPopupNotification::fromException(
        AppException(QStringLiteral("The server refused the request."), QStringLiteral("HTTP 502 from /devices")));
    layer.popups->showPopup(withDetails);
    layer.popups->showPopup(ErrorPopupNotification::notSecureConnectionAt(QStringLiteral("14:05")));
    layer.settle();
    const QImage shot = layer.window.grab().toImage();
    // Compared in logical pixels: on a screen with a scale of 2 the image itself is 2600 by 1600.
    QCOMPARE(shot.deviceIndependentSize().toSize(), QSize(1300, 800));
    // The environment variable wins; without it the directory built in as a macro is used. An
    // existing directory is fine for mkpath(), which then answers true.
    const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QStringLiteral(CORVANE_SCREENSHOT_DIR));
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("popups.png"))));
}

QTEST_MAIN(TestPopupStack)
#include "test_popup_stack.moc"
