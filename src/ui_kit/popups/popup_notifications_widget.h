#pragma once

#include <QWidget>

namespace corvane::ui {

// Wraps a routed page and keeps a transparent popup layer above it, so popups can be shown over
// any page. The layer passes mouse events through wherever it shows nothing.
class PopupNotificationsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PopupNotificationsWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    QWidget *popupLayer() const { return m_layer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child = nullptr;
    QWidget *m_layer = nullptr;
};

} // namespace corvane::ui
