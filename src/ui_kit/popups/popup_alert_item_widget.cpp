/*
 * Animates one popup's slot and turns pointer events on its card into pausing, dismissing or
 * springing back. Three controllers feed the geometry: the transition and the collapse scale the
 * slot's height, the transition and the swipe shift the card, and every value change re-places the
 * card and emits geometryChanged. Drags arrive through the event filter and end in settleSwipe. A
 * dismissal slides the card out, closes the slot and then calls the dismissed action; remove ends
 * live handling and plays the transition back to zero before the widget deletes itself.
 */
#include "ui_kit/popups/popup_alert_item_widget.h"

#include "ui_kit/animation/animation_controller.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace corvane::ui {

namespace {
// The gap opens over the first 35 % of the transition; the card slides over the remaining 65 %.
constexpr double kGapShare = 0.35;
} // namespace

double PopupAlertItemWidget::heightFactor(double transition)
{
    // A transition of 0.175 gives a half-open slot; from 0.35 on it is fully open.
    return std::clamp(transition / kGapShare, 0.0, 1.0);
}

double PopupAlertItemWidget::slideFactor(double transition)
{
    if (transition <= kGapShare)
        return 1.0;
    // At a transition of 0.675 half of the slide is left: 1 - 0.325 / 0.65 = 0.5.
    return std::clamp(1.0 - (transition - kGapShare) / (1.0 - kGapShare), 0.0, 1.0);
}

PopupAlertItemWidget::PopupAlertItemWidget(QString uuid, QWidget *card, LiveActions actions, QWidget *parent)
    : QWidget(parent)
    , m_uuid(std::move(uuid))
    , m_card(card)
    , m_actions(std::move(actions))
    , m_transition(new AnimationController(0.0, this))
    , m_swipe(new AnimationController(0.0, this))
    , m_collapse(new AnimationController(1.0, this))
{
    setObjectName(QStringLiteral("popupAlertItem"));
    m_card->setParent(this);
    m_card->installEventFilter(this);
    m_card->show();
    // Measured once, so the card must already have its final size when it is passed in.
    m_naturalHeight = m_card->height() + 2 * verticalPadding;
    for (AnimationController *c : {m_transition, m_swipe, m_collapse}) {
        connect(c, &AnimationController::valueChanged, this, [this] {
            placeCard();
            Q_EMIT geometryChanged();
        });
    }
    // The lifetime stands still while the card is off its place.
    connect(m_swipe, &AnimationController::valueChanged, this, [this](double v) {
        if (!m_live)
            return;
        // A drag that passes back through zero must not restart the lifetime while the button is
        // still held.
        if (v == 0.0 && !m_tracking && m_actions.startTimer)
            m_actions.startTimer();
        else if (v != 0.0 && m_actions.pauseTimer)
            m_actions.pauseTimer();
    });
    placeCard();
}

PopupAlertItemWidget::~PopupAlertItemWidget() = default;

void PopupAlertItemWidget::insert(bool animated)
{
    if (animated)
        m_transition->animateTo(1.0, transitionMs, QEasingCurve::Linear);
    else
        m_transition->setValue(1.0);
}

void PopupAlertItemWidget::remove(QWidget *look)
{
    // Cleared before the swipe is touched, so resetting it below can no longer reach the timers,
    // and pending settle callbacks stop at their m_live check.
    m_live = false;
    m_tracking = false;
    m_actions = {};
    m_swipe->stop();
    m_collapse->stop();
    if (m_card) {
        m_card->hide();
        // Deletion is deferred because the removal can start in the close action of this very
        // card.
        m_card->deleteLater();
    }
    m_card = look;
    if (m_card) {
        m_card->setParent(this);
        // The look of a leaving item is a picture: it takes no input.
        m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_card->show();
        m_naturalHeight = m_card->height() + 2 * verticalPadding;
    } else {
        m_naturalHeight = 0;
    }
    m_swipe->setValue(0.0);
    placeCard();
    Q_EMIT geometryChanged();
    QPointer<PopupAlertItemWidget> self(this);
    m_transition->animateTo(0.0, transitionMs, QEasingCurve::Linear, [self] {
        if (!self)
            return;
        Q_EMIT self->removed();
        self->deleteLater();
    });
}

int PopupAlertItemWidget::naturalHeight() const
{
    return m_naturalHeight;
}

int PopupAlertItemWidget::currentHeight() const
{
    return int(std::lround(m_naturalHeight * heightFactor(m_transition->value()) * m_collapse->value()));
}

QRect PopupAlertItemWidget::cardGeometry() const
{
    if (!m_card)
        return {};
    // On an item 400 wide, in place and swiped by 0.25, the shift is 100 pixels and x is 116.
    const double shift = slideFactor(m_transition->value()) + m_swipe->value();
    const int x = horizontalPadding + int(std::lround(shift * width()));
    // Centred in a slot that is still growing or closing.
    const int y = verticalPadding + (currentHeight() - m_naturalHeight) / 2;
    return QRect(QPoint(x, y), m_card->size());
}

void PopupAlertItemWidget::placeCard()
{
    if (m_card)
        m_card->setGeometry(cardGeometry());
}

bool PopupAlertItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_card || !m_live)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_tracking = true;
        m_swiping = false;
        // Global coordinates are used because the card moves with the pointer, which would distort
        // local ones.
        m_pressX = m_lastX = mouse->globalPosition().x();
        m_lastTime = mouse->timestamp();
        m_velocity = 0;
        // A card being swiped back keeps its place under the pointer.
        m_swipe->stop();
        if (m_actions.pauseTimer)
            m_actions.pauseTimer();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_tracking)
            return false;
        const qreal x = mouse->globalPosition().x();
        if (!m_swiping && std::abs(x - m_pressX) >= QApplication::startDragDistance())
            m_swiping = true;
        if (m_swiping && width() > 0) {
            // Pixels per second over the last move: 14 pixels in 20 ms give 700. Equal timestamps
            // keep the earlier velocity, which avoids a division by zero.
            const quint64 dt = mouse->timestamp() - m_lastTime;
            if (dt > 0)
                m_velocity = (x - m_lastX) * 1000.0 / double(dt);
            // Only the end edge dismisses: the card does not follow the pointer to the left.
            m_swipe->setValue(std::max(0.0, (x - m_pressX) / width()));
        }
        m_lastX = x;
        m_lastTime = mouse->timestamp();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_tracking)
            return false;
        // Cleared before settling, since the swipe's listener does not restart the lifetime while
        // tracking is set.
        m_tracking = false;
        if (!m_swiping || m_swipe->value() == 0.0) {
            // A tap, or a swipe that never left its place.
            if (m_actions.startTimer)
                m_actions.startTimer();
            return true;
        }
        settleSwipe(m_velocity);
        return true;
    }
    default:
        return false;
    }
}

void PopupAlertItemWidget::settleSwipe(double velocity)
{
    // Either test is enough: on a 400-pixel item, 160 pixels of travel dismiss at any speed, and a
    // fling at 700 pixels per second dismisses a shorter swipe.
    const bool dismiss = m_swipe->value() >= dismissThreshold || velocity >= flingVelocity;
    if (!dismiss) {
        // Arriving at zero restarts the lifetime (see the swipe's listener).
        m_swipe->animateTo(0.0, swipeMs, AppCurves::easeOutCubic());
        return;
    }
    QPointer<PopupAlertItemWidget> self(this);
    m_swipe->animateTo(1.0, swipeMs, AppCurves::easeOutCubic(), [self] {
        if (!self || !self->m_live)
            return;
        self->m_collapse->animateTo(0.0, transitionMs, AppCurves::easeOutCubic(), [self] {
            if (self && self->m_live && self->m_actions.dismissed)
                self->m_actions.dismissed();
        });
    });
}

} // namespace corvane::ui
