#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

class QVariantAnimation;

namespace corvane::ui {

// A value from 0 to 1 driven towards a target over time, the unit every animated control is built
// from. A run towards a target takes its whole duration, unless it reverses a run still under way:
// then it takes the share of that run already covered, so a reversal half-way takes half the time.
// A run cut short by a newer one never reports its arrival.
class AnimationController : public QObject
{
    Q_OBJECT

public:
    explicit AnimationController(double initialValue = 0.0, QObject *parent = nullptr);
    ~AnimationController() override;

    double value() const { return m_value; }
    bool isAnimating() const;
    // The target of the current (or last) run.
    double target() const { return m_target; }

    // onArrived runs once the value reaches the target, not when another run or a jump replaces
    // this one.
    void animateTo(double target, int durationMs, const QEasingCurve &curve, std::function<void()> onArrived = {});
    void forward(int durationMs, const QEasingCurve &curve = QEasingCurve::Linear);
    void reverse(int durationMs, const QEasingCurve &curve = QEasingCurve::Linear);
    // Jumps without animating; a running animation stops without reporting its arrival.
    void setValue(double value);
    void stop();

    // The animation's own clock. Tests move it with QAbstractAnimation::setCurrentTime instead of
    // sleeping.
    QVariantAnimation *animation() const { return m_animation; }

Q_SIGNALS:
    void valueChanged(double value);

private:
    void arrive();

    QVariantAnimation *m_animation = nullptr;
    double m_value = 0.0;
    double m_target = 0.0;
    // Where the current (or last) run started, to measure how far a reversal has to go back.
    double m_runStart = 0.0;
    std::function<void()> m_onArrived;
};

// The curves of the client's motion.
namespace AppCurves {
// Material's emphasized curve, for movement towards hover or press.
QEasingCurve emphasized();
// The standard ease-out cubic, for movement back to rest.
QEasingCurve easeOutCubic();
QEasingCurve easeIn();
QEasingCurve easeOut();
} // namespace AppCurves

} // namespace corvane::ui
