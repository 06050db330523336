/*
 * Shows a round picture loaded from an address, or a person icon while there is none. A new
 * address clears the old picture, then takes the image from the shared cache or starts a load in
 * the background. Each load carries the generation it was started with, so a late result is kept
 * only if the address has not changed since.
 */
#include "ui_kit/images/app_network_image_widget.h"

#include "core/async/detach.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace corvane::ui {

namespace {
// Parameters are taken by value because the coroutine outlives the call that started it. The
// widget may be destroyed during the wait; the QPointer is then null and the image is dropped. The
// private members are set through `apply`, a lambda written inside the class, since this free
// function has no access to them.
QCoro::Task<> loadInto(QPointer<AppNetworkImageWidget> widget, QUrl url, int generation,
                       std::function<void(AppNetworkImageWidget *, QImage, int)> apply)
{
    QImage image = co_await NetworkImageCache::instance().load(url);
    if (widget)
        apply(widget.data(), std::move(image), generation);
}
} // namespace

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
    // A blank address counts as absent, as in the constructor, so going from none to blank changes
    // nothing.
    if (address && address->trimmed().isEmpty())
        address.reset();
    if (address == m_address)
        return;
    m_address = std::move(address);
    m_image = QImage();
    // Outdates any load still running: one started at generation 3 finds 4 on arrival and is
    // ignored.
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
    if (auto hit = cache.cached(url)) {
        // Needs no update() here: setAddress() has already asked for a repaint, and in the
        // constructor the first paint is still to come.
        m_image = *hit;
        return;
    }
    // An address known to have failed is not requested again; the icon stays.
    if (cache.hasFailed(url))
        return;
    detach(loadInto(this, url, m_generation,
                    [](AppNetworkImageWidget *w, QImage image, int generation) {
                        // A newer address replaced this one meanwhile.
                        if (generation != w->m_generation)
                            return;
                        w->m_image = std::move(image);
                        w->update();
                    }),
           QStringLiteral("avatar"));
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
    // The clip and render hints set below must not leak into what the caller paints next.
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
        // A 200 x 100 image in a 44-pixel circle scales to 88 x 44; centring it cuts 22 pixels off
        // each side.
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
