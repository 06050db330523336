/*
 * Draws a turning arc whose length grows and shrinks, driven by one endlessly looping animation
 * from 0 to 1. Showing the widget starts the animation and hiding it stops it. Its ticks request
 * repaints, and paintEvent derives the whole arc from the current value. A second widget centres
 * such a loader in the space it is given.
 */
#include "ui_kit/controls/app_loader.h"

#include "core/localization/app_localization.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace corvane::ui {

namespace {
// One turn of the ring, and how the arc grows and shrinks within it.
constexpr int kTurnMs = 1400;
} // namespace

qreal loaderDiameter(AppLoaderSize size)
{
    switch (size) {
    case AppLoaderSize::big:
        return 56;
    case AppLoaderSize::medium:
        return 36;
    case AppLoaderSize::small:
        return 22;
    case AppLoaderSize::extraSmall:
        return 12;
    }
    // Reached only by a value outside the enum, which gets the medium diameter.
    return 36;
}

AppLoader::AppLoader(AppLoaderSize size, QWidget *parent)
    : QWidget(parent)
    , m_diameter(loaderDiameter(size))
    , m_spin(new QVariantAnimation(this))
{
    const int side = int(std::ceil(m_diameter));
    setFixedSize(side, side);
    setAccessibleName(AppLocalization::translate(QStringLiteral("common.loading")));
    setAccessibleRole(this, QAccessible::ProgressBar);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(kTurnMs);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

AppLoader::~AppLoader()
{
    // The animation is a child, deleted only in the base destructor; stopping it here ends its
    // ticks before that.
    m_spin->stop();
}

QSize AppLoader::sizeHint() const
{
    return size();
}

void AppLoader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_spin->start();
}

void AppLoader::hideEvent(QHideEvent *event)
{
    // Nothing spins where nobody can see it.
    m_spin->stop();
    QWidget::hideEvent(event);
}

void AppLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_diameter / 10.0;
    // Moved in by half the stroke so the line is not cut at the widget's edge: a diameter of 56
    // gives a stroke of 5.6 and an inset of 2.8.
    const QRectF ring = QRectF(0, 0, m_diameter, m_diameter).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const double t = m_spin->currentValue().toDouble();
    // The arc breathes between a short and a long sweep while the whole ring turns.
    const double phase = std::sin(t * 2 * M_PI);
    // Ranges from 270 degrees at t = 0.25 down to 50 at t = 0.75. It is 160 at both ends of the
    // loop, so the restart does not show.
    const double sweep = 160 + 110 * phase;
    // Two whole turns per loop, so the jump from -720 back to 0 lands on the same angle. Negative
    // angles run clockwise.
    const double start = -t * 720;
    QPen pen(colors().accentRed, stroke);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // drawArc takes sixteenths of a degree: at t = 0.25 the start is -2880 and the span -4320.
    p.drawArc(ring, int(start * 16), int(-sweep * 16));
}

LoadingWidget::LoadingWidget(AppLoaderSize size, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppLoader(size, this), 0, 0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

} // namespace corvane::ui
