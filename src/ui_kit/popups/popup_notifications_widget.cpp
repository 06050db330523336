#include "ui_kit/popups/popup_notifications_widget.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace corvane::ui {

PopupNotificationsWidget::PopupNotificationsWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    m_layer = new QWidget(this);
    m_layer->setObjectName(QStringLiteral("popupLayer"));
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layer->setAttribute(Qt::WA_NoSystemBackground);
    m_layer->raise();
}

void PopupNotificationsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layer->setGeometry(rect());
    m_layer->raise();
}

} // namespace corvane::ui
