/*
 * Keeps the live notifications in m_items, newest first, and ties each uuid to a lifetime timer
 * and an item widget. addItem builds the card and hands out actions that carry the uuid back, so
 * the close control, a swipe and an expired timer all end in removeItem. Removal drops the records
 * at once, while the widget animates out on its own. layoutPanel re-places the control, the list
 * and the shade whenever the list's content, the panel animation or the size changes, and the
 * shade then paints the shadows for the cards' current places.
 */
#include "ui_kit/popups/popup_notification_stack.h"

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/popups/pausable_timer.h"
#include "ui_kit/popups/popup_alert_item_widget.h"
#include "ui_kit/popups/popups_animated_list.h"
#include "ui_kit/popups/timer_clock.h"
#include "ui_kit/theme/app_colors.h"

#include <QAccessible>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QUuid>

#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kRemoveAllTop = 84;
constexpr int kRemoveAllRight = 40;
} // namespace

// The panel's backdrop: the shading towards the window's edge and the shadows of the cards and of
// the remove-all control. It never takes the pointer.
class PopupNotificationStack::Shade : public QWidget
{
public:
    explicit Shade(PopupNotificationStack *stack)
        : QWidget(stack)
        , m_stack(stack)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The shade's own geometry goes along because cards are measured in the stack's
        // coordinates while painting starts at the shade's corner.
        m_stack->paintShade(p, geometry());
    }

private:
    PopupNotificationStack *m_stack;
};

PopupNotificationStack::PopupNotificationStack(CardBuilder cardBuilder, QWidget *child,
                                               RemoveAllBuilder removeAllBuilder, Look look, QWidget *parent)
    : QWidget(parent)
    , m_cardBuilder(std::move(cardBuilder))
    , m_look(look)
    , m_child(child)
    , m_panel(new AnimationController(0.0, this))
    , m_clock(&TimerClock::system())
{
    setObjectName(QStringLiteral("popupNotificationStack"));
    if (m_child) {
        m_child->setParent(this);
        m_child->show();
    }
    m_shade = new Shade(this);
    m_list = new PopupsAnimatedList(this);
    QPointer<PopupNotificationStack> self(this);
    // The builder has to return a widget: every layout reads its size hint.
    m_removeAll = removeAllBuilder([self] {
        if (self)
            self->removeAll();
    });
    m_removeAll->setParent(this);
    // The control's shadow is painted by the shade at the area's opacity, so a fade of the control
    // has to repaint the shade too.
    if (GestureArea *area = GestureArea::of(m_removeAll))
        connect(area, &GestureArea::changed, m_shade, qOverload<>(&QWidget::update));
    connect(m_list, &PopupsAnimatedList::contentChanged, this, &PopupNotificationStack::layoutPanel);
    connect(m_panel, &AnimationController::valueChanged, this, &PopupNotificationStack::layoutPanel);
    layoutPanel();
}

PopupNotificationStack::~PopupNotificationStack()
{
    // Nothing may re-place the panel while its parts go.
    m_list->disconnect(this);
    m_panel->disconnect(this);
}

void PopupNotificationStack::setTimerClock(TimerClock &clock)
{
    // Only timers created afterwards use the new clock; each existing timer keeps a reference to
    // the one it was made with.
    m_clock = &clock;
}

QString PopupNotificationStack::addItem(std::shared_ptr<const Notification> notification)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Read before the insertion, because it decides whether the card or the whole panel slides in.
    const bool wasEmpty = m_items.empty();
    m_items.insert(m_items.begin(), Item{uuid, notification});

    QPointer<PopupNotificationStack> self(this);
    // The actions hold the uuid rather than an index, since every new item shifts the others down
    // by one.
    QWidget *card = m_cardBuilder(*notification, CloseAction([self, uuid] {
        if (self)
            self->removeItem(uuid);
    }));
    PopupAlertItemWidget::LiveActions actions;
    actions.pauseTimer = [self, uuid] {
        if (self)
            self->pauseItemTimer(uuid);
    };
    actions.startTimer = [self, uuid] {
        if (self)
            self->startItemTimer(uuid);
    };
    actions.dismissed = [self, uuid] {
        if (self)
            self->removeItem(uuid, true);
    };
    auto *item = new PopupAlertItemWidget(uuid, card, std::move(actions), m_list);
    m_widgets.insert(uuid, item);
    m_list->insertItem(item);
    // The first card comes with the whole panel, which slides in instead.
    item->insert(!wasEmpty);
    // Works only once the item is in m_items, where startItemTimer looks up the lifetime.
    startItemTimer(uuid);
    if (wasEmpty)
        m_panel->animateTo(1.0, animationMs, QEasingCurve::Linear);
    layoutPanel();

    QAccessibleEvent alert(card, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    return uuid;
}

void PopupNotificationStack::removeItem(const QString &uuid, bool isInstantRemoval)
{
    // Taken out and deleted later rather than at once, because this call may come from the timer's
    // own action. Infinite notifications have no timer here.
    if (PausableTimer *timer = m_timers.take(uuid)) {
        timer->cancel();
        timer->deleteLater();
    }
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    // This copy keeps the notification alive past the erase, for the card builder below.
    const std::shared_ptr<const Notification> notification = m_items[size_t(index)].notification;
    if (m_items.size() == 1)
        m_panel->animateTo(0.0, animationMs, QEasingCurve::Linear);
    m_items.erase(m_items.begin() + index);
    if (QPointer<PopupAlertItemWidget> item = m_widgets.take(uuid))
        item->remove(isInstantRemoval ? nullptr : m_cardBuilder(*notification, std::nullopt));
}

void PopupNotificationStack::removeAll()
{
    for (PausableTimer *timer : std::as_const(m_timers)) {
        timer->cancel();
        timer->deleteLater();
    }
    m_timers.clear();
    // Emptied before the looks are built, so uuids and indexOf already report an empty stack, and
    // a late removeItem finds nothing to do.
    const std::vector<Item> items = std::exchange(m_items, {});
    for (const Item &item : items) {
        if (QPointer<PopupAlertItemWidget> widget = m_widgets.take(item.uuid))
            widget->remove(m_cardBuilder(*item.notification, std::nullopt));
    }
    m_widgets.clear();
    m_panel->animateTo(0.0, animationMs, QEasingCurve::Linear);
}

void PopupNotificationStack::pauseItemTimer(const QString &uuid)
{
    // Infinite or unknown items have no timer, so the lookup yields null and nothing happens.
    if (PausableTimer *timer = m_timers.value(uuid))
        timer->pause();
}

void PopupNotificationStack::startItemTimer(const QString &uuid)
{
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    const Notification &notification = *m_items[size_t(index)].notification;
    if (notification.isInfinite())
        return;
    // An existing timer is reused, so a resumed card gets only the time it had left: paused 2000
    // ms into 5000, it has 3000 to go.
    PausableTimer *timer = m_timers.value(uuid);
    if (!timer) {
        QPointer<PopupNotificationStack> self(this);
        timer = new PausableTimer(
            NotificationLifetime::durationMs(notification.lifetime),
            [self, uuid] {
                if (self)
                    self->removeItem(uuid);
            },
            *m_clock, this);
        m_timers.insert(uuid, timer);
    }
    timer->start();
}

QStringList PopupNotificationStack::uuids() const
{
    QStringList out;
    for (const Item &item : m_items)
        out << item.uuid;
    return out;
}

std::shared_ptr<const Notification> PopupNotificationStack::notification(const QString &uuid) const
{
    const int index = indexOf(uuid);
    return index < 0 ? nullptr : m_items[size_t(index)].notification;
}

PausableTimer *PopupNotificationStack::timer(const QString &uuid) const
{
    return m_timers.value(uuid);
}

PopupAlertItemWidget *PopupNotificationStack::itemWidget(const QString &uuid) const
{
    return m_widgets.value(uuid);
}

// The index holds only until the next insertion or removal.
int PopupNotificationStack::indexOf(const QString &uuid) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].uuid == uuid)
            return int(i);
    }
    return -1;
}

int PopupNotificationStack::panelWidth() const
{
    return std::max(PopupsAnimatedList::listWidth, m_removeAll->sizeHint().width() + kRemoveAllRight);
}

// At a panel value of 0.25 and a panel width of 400 the offset is 300.
int PopupNotificationStack::panelOffset() const
{
    // Linear from one full panel width to the right (hidden) to its place.
    return int(std::lround((1.0 - m_panel->value()) * panelWidth()));
}

void PopupNotificationStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    layoutPanel();
}

void PopupNotificationStack::layoutPanel()
{
    // With the first item the value is still zero, so the items count too; after the last one
    // goes, the panel stays visible until the value reaches zero.
    const bool shown = m_panel->value() > 0.0 || !m_items.empty();
    const int offset = panelOffset();
    const int w = width();
    const QSize button = m_removeAll->sizeHint();
    m_removeAll->setGeometry(w - kRemoveAllRight - button.width() + offset, kRemoveAllTop, button.width(),
                             button.height());
    const int listTop = kRemoveAllTop + button.height();
    const int listHeight = m_list->heightFor(height() - listTop);
    m_list->setGeometry(w - PopupsAnimatedList::listWidth + offset, listTop, PopupsAnimatedList::listWidth, listHeight);
    m_shade->setGeometry(w - panelWidth() + offset, 0, panelWidth(), height());
    // Created after the child, the parts lie above it in this order.
    for (QWidget *part : {static_cast<QWidget *>(m_shade), static_cast<QWidget *>(m_list), m_removeAll})
        part->setVisible(shown);
    m_shade->update();
}

void PopupNotificationStack::paintShade(QPainter &p, const QRect &shadeRect)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Darker towards the window's edge.
    QLinearGradient shading(0, 0, shadeRect.width(), 0);
    const QColor black(Qt::black);
    shading.setColorAt(0.0, withOpacity(black, 0.0));
    shading.setColorAt(1.0 / 3.0, withOpacity(black, 0.04));
    shading.setColorAt(2.0 / 3.0, withOpacity(black, 0.07));
    shading.setColorAt(1.0, withOpacity(black, 0.10));
    p.fillRect(QRect(QPoint(0, 0), shadeRect.size()), shading);

    const QPoint origin = shadeRect.topLeft();
    p.save();
    // Shadows are clipped to the list's area so that none spills over the page or the remove-all
    // control.
    p.setClipRect(m_list->geometry().translated(-origin));
    for (PopupAlertItemWidget *item : m_list->items()) {
        QWidget *card = item->card();
        if (!card || !card->isVisible())
            continue;
        // A card at x 616 in the stack, with the shade starting at 600, is painted at x 16 in the
        // shade.
        const QRect box(card->mapTo(this, QPoint(0, 0)) - origin, card->size());
        paintBoxShadow(p, box, m_look.cardRadius, m_look.cardShadow);
    }
    p.restore();

    if (m_removeAll->isVisible()) {
        const GestureArea *area = GestureArea::of(m_removeAll);
        p.setOpacity(area ? area->opacity() : 1.0);
        const QRect box = m_removeAll->geometry().translated(-origin);
        // A radius beyond half the height is cut to it: a control 32 high gets at most 16.
        paintBoxShadow(p, box, std::min<qreal>(m_look.removeAllRadius, box.height() / 2.0), m_look.removeAllShadow);
        p.setOpacity(1.0);
    }
}

} // namespace corvane::ui
