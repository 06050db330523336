/*
 * Builds and paints the card with the address row, a divider and the location row. The widget is
 * larger than the visible card by a margin that holds the shadow, and both the layout and
 * `paintEvent` take that margin from `shadowMargin`, so rows and background stay aligned. New
 * values only pass through to the two rows.
 */
#include "features/general/connection_data_widget.h"

#include "core/localization/app_localization.h"
#include "features/general/connection_data_row.h"
#include "ui_kit/controls/app_shadow_box.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/box_shadow.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace corvane {

namespace {
constexpr int kRadius = 16;
constexpr int kPaddingH = 32;
constexpr int kPaddingV = 22;
constexpr int kRowGap = 18;

ui::BoxShadow cardShadow()
{
    return ui::BoxShadow{ui::colors().softShadow, 10, 0, QPointF(0, 4)};
}

// Rounded up to whole pixels, since a margin smaller than the shadow's extent would clip it at the
// widget's edge.
int shadowMargin()
{
    return int(std::ceil(cardShadow().extent()));
}
} // namespace

ConnectionDataWidget::ConnectionDataWidget(QWidget *parent)
    : QWidget(parent)
    , m_ip(new ConnectionDataRow(AppLocalization::translate(QStringLiteral("generalScreen.ipTitle")), std::nullopt,
                                 std::nullopt, this))
    , m_location(new ConnectionDataRow(AppLocalization::translate(QStringLiteral("generalScreen.locationTitle")),
                                       std::nullopt, std::nullopt, this))
    , m_divider(new QWidget(this))
{
    setObjectName(QStringLiteral("ConnectionDataWidget"));
    m_ip->setObjectName(QStringLiteral("ipRow"));
    m_location->setObjectName(QStringLiteral("locationRow"));
    m_divider->setFixedHeight(1);
    // A plain child widget does not fill itself from its palette by default; without this the
    // divider's colour would not show.
    m_divider->setAutoFillBackground(true);
    QPalette p = m_divider->palette();
    p.setColor(QPalette::Window, ui::colors().dividerGrey);
    m_divider->setPalette(p);

    const int m = shadowMargin();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(m + kPaddingH, m + kPaddingV, m + kPaddingH, m + kPaddingV);
    column->setSpacing(kRowGap);
    column->addWidget(m_ip);
    column->addWidget(m_divider);
    column->addWidget(m_location);
    // The margin is added on both sides, so the painted card itself keeps the full 560.
    setFixedWidth(preferredWidth + 2 * m);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ConnectionDataWidget::setValues(const std::optional<QString> &ip, const std::optional<QString> &location,
                                     const std::optional<QString> &countryCode)
{
    m_ip->setValue(ip);
    m_location->setValue(location, countryCode);
}

void ConnectionDataWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = shadowMargin();
    const QRectF card = QRectF(rect()).adjusted(m, m, -m, -m);
    ui::paintBoxShadow(p, card, kRadius, cardShadow());
    p.setPen(QPen(ui::colors().borderGrey, 1));
    p.setBrush(ui::colors().white);
    // Half a pixel inwards on each side puts the 1-wide border's centre line inside the card, so
    // the stroke covers whole pixels on the straight edges instead of blurring over two.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace corvane
