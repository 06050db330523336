#pragma once

#include "core/navigation/popup_presenter.h"

#include <QWidget>

namespace corvane::ui {

// Wraps a routed page and shows popups above it (newest on top, at the top right). A popup goes
// after three seconds unless it is persistent; each has a close button.
class PopupNotificationsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PopupNotificationsWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void showPopup(const PopupRequest &request);
    int popupCount() const;

    static constexpr int popupLifetimeMs = 3000;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPopups();

    QWidget *m_child = nullptr;
    QList<QWidget *> m_popups;
};

} // namespace corvane::ui
