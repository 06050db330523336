/*
 * Shows the status line with an optional loader and reports changes to assistive technology. The
 * text has no widget of its own: a spacer reserves its box in the layout, and `paintEvent` draws
 * into that box. `setStatus` therefore has to resize the spacer and refresh the layout whenever
 * the text or loader changes. The stretches on both sides keep text and loader centred together.
 */
#include "features/general/connection_status_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace corvane {

namespace {
constexpr int kLoaderGap = 14;

ui::TextStyle statusStyle()
{
    return ui::AppTextStyles::manrope26Bold();
}
} // namespace

ConnectionStatusWidget::ConnectionStatusWidget(QWidget *parent)
    : QWidget(parent)
    , m_textSpace(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed))
    , m_loader(new ui::AppLoader(ui::AppLoaderSize::small, this))
{
    setObjectName(QStringLiteral("ConnectionStatusWidget"));
    ui::setAccessibleRole(this, QAccessible::StatusBar);
    setFont(statusStyle().font());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // The layout owns the spacer from here on; `m_textSpace` is kept only to resize it and read
    // its place.
    row->addItem(m_textSpace);
    row->addWidget(m_loader, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void ConnectionStatusWidget::setStatus(const QString &statusKey, bool connecting, const QString &description)
{
    m_text = AppLocalization::translate(statusKey);
    const bool loading = connecting;
    // A box layout puts no spacing beside a spacer: the gap to the loader is part of the text's box.
    const QFontMetrics metrics(font());
    // One spare pixel is added to the measured width. A text 200 wide gets a box of 201, or 215
    // with the loader's gap.
    m_textSpace->changeSize(metrics.horizontalAdvance(m_text) + 1 + (loading ? kLoaderGap : 0),
                            int(std::ceil(statusStyle().lineHeight())), QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_loader->setVisible(loading);
    // Changing a spacer's size does not tell its layout, so the cached sizes have to be dropped by
    // hand.
    layout()->invalidate();
    updateGeometry();
    update();

    // Setting the name announces the change (a name-changed event of the status bar); an alert
    // makes screen readers that follow only alerts speak it too.
    if (description == accessibleName())
        return;
    // Read before the name is overwritten. The first description only fills the empty name; a
    // later, different one also raises the alert and the signal.
    const bool first = accessibleName().isEmpty();
    setAccessibleName(description);
    if (!first) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        Q_EMIT announced(description);
    }
}

bool ConnectionStatusWidget::showsLoader() const
{
    return !m_loader->isHidden();
}

QSize ConnectionStatusWidget::sizeHint() const
{
    return layout()->sizeHint();
}

void ConnectionStatusWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(ui::colors().darkText);
    // Left-aligned, so the loader's gap stays free at the right end of the box.
    p.drawText(m_textSpace->geometry(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace corvane
