#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class GestureArea;

// The cross of a popup card: an icon on a GestureArea that fades when hovered and pressed.
class PopupCloseButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int size = 24;

    PopupCloseButton(std::function<void()> onClose, QWidget *parent = nullptr);

    GestureArea &gestureArea() const { return *m_area; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GestureArea *m_area = nullptr;
};

} // namespace corvane::ui
