/*
 * Paints the round security ring with its icon and places either a text line or a loader beneath
 * the icon. `setRing` stores what the next paint uses, and the geometry helpers build on one
 * another: `circle` gives `iconRect`, which gives `textRect`. Painting and loader placement both
 * use these helpers, so a change to one moves everything that depends on it.
 */
#include "features/general/connection_indicator.h"

#include "core/localization/app_localization.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QPainter>

namespace corvane {

namespace {
// The icon and the line under it sit as one block a little above the centre, like a dial's face.
constexpr int kIconToText = 18;
// Room for two lines: a long network line wraps instead of being cut.
constexpr int kTextHeight = 48;
// Keeps the text's box away from the ring on both sides: at a diameter of 280 the box is 280 - 64
// = 216 wide.
constexpr int kTextInset = 32;

ui::TextStyle textStyle()
{
    return ui::AppTextStyles::manrope16SemiBold();
}
} // namespace

ConnectionIndicator::ConnectionIndicator(QWidget *parent)
    : QWidget(parent)
    , m_loader(new ui::AppLoader(ui::AppLoaderSize::medium, this))
{
    setObjectName(QStringLiteral("ConnectionIndicator"));
    ui::setAccessibleRole(this, QAccessible::Indicator);
    setFont(textStyle().font());
    setFixedSize(diameter, diameter);
}

void ConnectionIndicator::setRing(const QColor &color, bool loadingData, const QString &internetKey,
                                  const QString &description)
{
    m_color = color;
    // Cleared while loading, because `paintEvent` draws any text that is not empty and would put
    // it under the loader.
    m_text = loadingData ? QString() : AppLocalization::translate(internetKey);
    m_loader->setVisible(loadingData);
    setAccessibleName(description);
    update();
}

QString ConnectionIndicator::innerText() const
{
    return m_text;
}

bool ConnectionIndicator::showsLoader() const
{
    // Asks whether the loader was hidden itself, so the answer is also right before the window is
    // shown, when `isVisible` would be false.
    return !m_loader->isHidden();
}

QSize ConnectionIndicator::sizeHint() const
{
    return QSize(diameter, diameter);
}

QRectF ConnectionIndicator::circle() const
{
    const qreal side = qMin(width(), height());
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

// Centres the icon, gap and text box as one block. At 280 the block is 72 + 18 + 48 = 138 high, so
// the icon starts at 140 - 69 = 71 and the text box at 71 + 72 + 18 = 161.
QRectF ConnectionIndicator::iconRect() const
{
    const QRectF c = circle();
    const qreal blockHeight = iconSize + kIconToText + kTextHeight;
    const qreal top = c.center().y() - blockHeight / 2;
    return QRectF(c.center().x() - iconSize / 2.0, top, iconSize, iconSize);
}

QRectF ConnectionIndicator::textRect() const
{
    const QRectF c = circle();
    const QRectF icon = iconRect();
    return QRectF(c.left() + kTextInset, icon.bottom() + kIconToText, c.width() - 2 * kTextInset, kTextHeight);
}

void ConnectionIndicator::resizeEvent(QResizeEvent *event)
{
    const QSize loader = m_loader->sizeHint();
    const QRectF text = textRect();
    // Half the loader's height below the text's top, so the loader starts where the first line
    // would instead of in the middle of the two-line box.
    const QPointF centre(text.center().x(), text.top() + loader.height() / 2.0);
    m_loader->setGeometry(int(centre.x() - loader.width() / 2.0), int(centre.y() - loader.height() / 2.0),
                          loader.width(), loader.height());
    QWidget::resizeEvent(event);
}

void ConnectionIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the ellipse is drawn in by half the ring's width: 8 on each
    // side, giving a path 264 across and an outer edge of 280.
    const QRectF ring = circle().adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0, -ringWidth / 2.0);
    // The face is opaque so the map behind does not run through the text.
    p.setPen(QPen(m_color, ringWidth));
    p.setBrush(ui::colors().white);
    p.drawEllipse(ring);

    ui::AppIcons::connectionIcon().paint(p, iconRect(), m_color);

    if (!m_text.isEmpty()) {
        p.setFont(font());
        p.setPen(ui::colors().darkText);
        p.drawText(textRect(), Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    }
}

} // namespace corvane
