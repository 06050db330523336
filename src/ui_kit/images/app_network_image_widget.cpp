#include "ui_kit/images/app_network_image_widget.h"

#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::ui {

AppNetworkImageWidget::AppNetworkImageWidget(std::optional<QString> address, int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setAccessibleRole(this, QAccessible::Graphic);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (address && !address->trimmed().isEmpty())
        m_address = std::move(address);
    startLoad();
}

void AppNetworkImageWidget::setAddress(std::optional<QString> address)
{
    if (address && address->trimmed().isEmpty())
        address.reset();
    if (address == m_address)
        return;
    m_address = std::move(address);
    m_image = QImage();
    ++m_generation;
    update();
    startLoad();
}

void AppNetworkImageWidget::startLoad()
{
    if (!m_address)
        return;
    const QUrl url(*m_address);
    auto &cache = NetworkImageCache::instance();
    if (cache.request(url)) {
        m_image = cache.cached(url).value_or(QImage());
        return;
    }
    // Until the address arrives (or fails), each arrival is checked against it.
    connect(&cache, &NetworkImageCache::loaded, this, &AppNetworkImageWidget::onLoaded, Qt::UniqueConnection);
}

void AppNetworkImageWidget::onLoaded(const QString &address)
{
    if (!m_address || address != QUrl(*m_address).toString())
        return;
    disconnect(&NetworkImageCache::instance(), &NetworkImageCache::loaded, this, &AppNetworkImageWidget::onLoaded);
    m_image = NetworkImageCache::instance().cached(QUrl(*m_address)).value_or(QImage());
    update();
}

QSize AppNetworkImageWidget::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void AppNetworkImageWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintAvatar(p, QRectF(0, 0, m_diameter, m_diameter), m_image);
}

void AppNetworkImageWidget::paintAvatar(QPainter &p, const QRectF &circle, const QImage &image)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    p.fillRect(circle, colors().faintShadow);
    if (!image.isNull()) {
        // Cover the circle: the shorter side fills it, the longer one is cut.
        const QSizeF scaled = QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        p.drawImage(target, image);
    } else {
        const qreal icon = circle.width() * 0.55;
        AppIcons::person().paint(p, QRectF(circle.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                 colors().greyText);
    }
    p.restore();
}

} // namespace corvane::ui
