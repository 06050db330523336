/*
 * Joins the page and the popup stack into one widget by handing the stack two factories, one for
 * cards and one for the remove-all button, together with their shadows and radii. The stack holds
 * the page and receives each popup; child() and showPopup() simply pass through to it.
 */
#include "ui_kit/popups/popup_notifications_widget.h"

#include "ui_kit/popups/popup_notification_stack.h"
#include "ui_kit/popups/popup_notification_widget.h"
#include "ui_kit/popups/remove_all_popups_button.h"

#include <QVBoxLayout>

namespace corvane::ui {

namespace {
// Shadows and radii come from the static members of the card and the button, so no instance is
// needed to describe them.
PopupNotificationStack::Look popupLook()
{
    PopupNotificationStack::Look look;
    look.cardShadow = PopupNotificationWidget::shadow();
    look.cardRadius = PopupNotificationWidget::radius;
    look.removeAllShadow = RemoveAllPopupsButton::shadow();
    // Has to match the radius in the button's own pillStyle(), or the shadow would not follow the
    // pill's outline.
    look.removeAllRadius = 50;
    return look;
}
} // namespace

PopupNotificationsWidget::PopupNotificationsWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("popupNotifications"));
    auto card = [](const Notification &notification, std::optional<PopupNotificationStack::CloseAction> onClose) {
        // Only popup records are ever added to this stack.
        return new PopupNotificationWidget(static_cast<const PopupNotification &>(notification), std::move(onClose));
    };
    auto removeAll = [](std::function<void()> onRemoveAll) {
        return new RemoveAllPopupsButton(std::move(onRemoveAll));
    };
    m_stack = new PopupNotificationStack(card, child, removeAll, popupLook(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

QWidget *PopupNotificationsWidget::child() const
{
    return m_stack->child();
}

QString PopupNotificationsWidget::showPopup(const PopupNotification &popup)
{
    return m_stack->addItem(popup);
}

} // namespace corvane::ui
