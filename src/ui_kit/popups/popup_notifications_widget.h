#pragma once

#include "core/ui_requests/popup_layer.h"
#include "core/ui_requests/popup_notification.h"

#include <QWidget>

namespace corvane::ui {

class PopupNotificationStack;

// The application's popup layer: the page it wraps with the stack of popup cards over the page's
// right edge. Only the cards and the remove-all button take the pointer; everywhere else the page
// below gets it.
class PopupNotificationsWidget : public QWidget, public PopupLayer
{
    Q_OBJECT

public:
    explicit PopupNotificationsWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const;
    PopupNotificationStack &stack() const { return *m_stack; }

    QString showPopup(const PopupNotification &popup) override;

private:
    PopupNotificationStack *m_stack = nullptr;
};

} // namespace corvane::ui
