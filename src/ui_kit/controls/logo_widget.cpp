/*
 * Shows the logo at a requested height, with a width that follows the artwork's own proportions.
 * The constructor settles the logo's size once; padding later enlarges the widget around it
 * without scaling the drawing.
 */
#include "ui_kit/controls/logo_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/images/recorded_picture.h"
#include "ui_kit/theme/app_icon.h"

#include <QPainter>

#include <cmath>

namespace corvane::ui {

LogoWidget::LogoWidget(int height, QWidget *parent)
    : QWidget(parent)
{
    QSizeF natural = RecordedPicture::size(AppIcons::logo().path());
    // An empty natural size falls back to a square of the requested height.
    if (natural.isEmpty())
        natural = QSizeF(height, height);
    // Artwork of 300 by 100 at a height of 32 becomes 96 wide.
    const int width = natural.height() > 0 ? int(std::ceil(natural.width() * height / natural.height())) : height;
    m_size = QSize(width, height);
    setFixedSize(m_size);
    setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(AppLocalization::translate(QStringLiteral("common.companyLogo")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LogoWidget::setPadding(const QMargins &padding)
{
    setContentsMargins(padding);
    // Must follow the margins, because sizeHint adds them to the logo's size.
    setFixedSize(sizeHint());
}

QSize LogoWidget::sizeHint() const
{
    return m_size.grownBy(contentsMargins());
}

void LogoWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppIcons::logo().paint(p, QRectF(contentsRect().topLeft(), QSizeF(m_size)));
}

} // namespace corvane::ui
