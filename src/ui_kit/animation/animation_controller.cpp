#include "ui_kit/animation/animation_controller.h"

#include <QPointF>
#include <QVariantAnimation>

#include <cmath>

namespace corvane::ui {

AnimationController::AnimationController(double initialValue, QObject *parent)
    : QObject(parent)
    , m_animation(new QVariantAnimation(this))
    , m_value(initialValue)
    , m_target(initialValue)
{
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (m_animation->state() != QAbstractAnimation::Running)
            return;
        const double next = v.toDouble();
        if (next == m_value)
            return;
        m_value = next;
        Q_EMIT valueChanged(m_value);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { arrive(); });
}

AnimationController::~AnimationController()
{
    // No arrival callback may run while this object is half destroyed.
    m_onArrived = {};
    m_animation->blockSignals(true);
    m_animation->stop();
}

bool AnimationController::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void AnimationController::animateTo(double target, int durationMs, const QEasingCurve &curve,
                                    std::function<void()> onArrived)
{
    // Only a run that turns back half-way is shortened, by the share of its way already covered: a
    // hover that ends mid-fade returns as fast as it came, while every run from rest takes its full
    // time however short its distance.
    const bool turnsBack = isAnimating() && (target - m_value) * (m_target - m_value) < 0;
    const double runLength = std::abs(m_target - m_runStart);
    const double share = turnsBack && runLength > 0 ? std::min(1.0, std::abs(target - m_value) / runLength) : 1.0;
    stop();
    m_target = target;
    m_runStart = m_value;
    m_onArrived = std::move(onArrived);
    const int scaled = target == m_value ? 0 : int(std::lround(durationMs * share));
    if (scaled <= 0) {
        arrive();
        return;
    }
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->setDuration(scaled);
    m_animation->setEasingCurve(curve);
    m_animation->start();
}

void AnimationController::forward(int durationMs, const QEasingCurve &curve)
{
    animateTo(1.0, durationMs, curve);
}

void AnimationController::reverse(int durationMs, const QEasingCurve &curve)
{
    animateTo(0.0, durationMs, curve);
}

void AnimationController::setValue(double value)
{
    stop();
    m_target = value;
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(m_value);
}

void AnimationController::stop()
{
    // A stop is not an arrival: the callback goes with it (stopping emits no `finished`).
    m_onArrived = {};
    m_animation->stop();
}

void AnimationController::arrive()
{
    if (m_value != m_target) {
        m_value = m_target;
        Q_EMIT valueChanged(m_value);
    }
    if (auto done = std::exchange(m_onArrived, {}))
        done();
}

namespace AppCurves {

QEasingCurve emphasized()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.0), QPointF(0.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve easeOutCubic()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}

QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace AppCurves

} // namespace corvane::ui
