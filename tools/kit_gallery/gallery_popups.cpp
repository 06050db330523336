#include "core/errors/app_exception.h"
#include "core/ui_requests/popup_notification.h"
#include "gallery_sections.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QVBoxLayout>

namespace corvane::gallery {

namespace {
// Three popups over a page: a plain error, one with details, and the insecure-connection alert that
// stays until closed. The newest is on top.
QWidget *popups()
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new ui::AppLabel(QStringLiteral("Popups"), ui::AppTextStyles::manrope18SemiBold(),
                                       ui::colors().darkText, page));
    column->addStretch(1);
    auto *layer = new ui::PopupNotificationsWidget(page);
    layer->showPopup(ErrorPopupNotification::fromException(AppException(QStringLiteral("errors.noInternet"))));
    layer->showPopup(ErrorPopupNotification::fromException(
        AppException(QStringLiteral("The server refused the request."), QStringLiteral("HTTP 502 <b>not bold</b>"))));
    layer->showPopup(ErrorPopupNotification::notSecureConnectionAt(QStringLiteral("15:07")));
    return layer;
}
} // namespace

QList<GallerySection> popupSections()
{
    return {{QStringLiteral("popups"), popups, QSize(1300, 800)}};
}

} // namespace corvane::gallery
