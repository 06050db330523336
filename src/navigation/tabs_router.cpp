/*
 * Hosts the tab pages on top of each other, all at the full size of the widget, and shows the
 * active one. setActiveIndex builds a missing page, raises it and either fades it in over the old
 * page or swaps them at once. One fade runs at a time: a new switch first completes the running
 * one.
 */
#include "navigation/tabs_router.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace corvane {

namespace {
// The CSS "ease" curve, cubic-bezier(0.25, 0.1, 0.25, 1).
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

TabsRouter::TabsRouter(QStringList tabRouteNames, TabBuilder build, QWidget *parent)
    : QWidget(parent)
    , m_names(std::move(tabRouteNames))
    , m_build(std::move(build))
    , m_pages(static_cast<size_t>(m_names.size()))
{
    setObjectName(QStringLiteral("tabsRouter"));
}

QString TabsRouter::activeRouteName() const
{
    return m_active >= 0 ? m_names.at(m_active) : QString();
}

QWidget *TabsRouter::page(int index) const
{
    if (index < 0 || index >= m_names.size())
        return nullptr;
    return m_pages[static_cast<size_t>(index)].data();
}

void TabsRouter::setActiveIndex(int index)
{
    if (index < 0 || index >= m_names.size() || index == m_active)
        return;
    // Must come before m_active changes: the end of the old fade hides its outgoing page unless
    // that page is active. Going from tab 0 to 1 and quickly back, page 0 is hidden here and then
    // shown again below.
    finishFade();
    QPointer<QWidget> &slot = m_pages[static_cast<size_t>(index)];
    // The slot is empty before the first showing, and again if the page was deleted elsewhere, so
    // it is then built anew.
    if (!slot) {
        slot = m_build(index);
        slot->setParent(this);
    }
    QWidget *outgoing = page(m_active);
    m_active = index;
    slot->setGeometry(rect());
    slot->show();
    slot->raise();
    // With the host itself hidden there is nothing to see, so the pages are swapped without an
    // animation.
    if (outgoing && isVisible())
        fadeIn(slot, outgoing);
    else if (outgoing)
        outgoing->hide();
    Q_EMIT activeIndexChanged(index);
}

void TabsRouter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (auto &p : m_pages) {
        // Hidden pages are resized as well, so they already fit when shown.
        if (p)
            p->setGeometry(rect());
    }
}

void TabsRouter::finishFade()
{
    QVariantAnimation *running = m_fade.data();
    m_fade.clear();
    if (running && running->state() == QAbstractAnimation::Running)
        running->setCurrentTime(running->duration());
}

void TabsRouter::fadeIn(QWidget *incoming, QWidget *outgoing)
{
    auto *effect = new QGraphicsOpacityEffect(incoming);
    effect->setOpacity(0.0);
    incoming->setGraphicsEffect(effect);

    auto *animation = new QVariantAnimation(this);
    animation->setDuration(crossFadeMs);
    animation->setEasingCurve(easeCurve());
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QPointer<QGraphicsOpacityEffect> fading(effect);
    QPointer<QWidget> in(incoming);
    QPointer<QWidget> out(outgoing);
    // The effect is the context object, so the connection goes away with it and no value reaches a
    // deleted effect.
    connect(animation, &QVariantAnimation::valueChanged, effect,
            [fading](const QVariant &v) { fading->setOpacity(v.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, in, out] {
        if (in)
            in->setGraphicsEffect(nullptr); // deletes the effect; plain painting is cheaper
        if (out && out != page(m_active))
            out->hide();
    });
    m_fade = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace corvane
