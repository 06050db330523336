#pragma once

#include <QWidget>

namespace corvane::ui {

class GestureArea;
class SideBarController;

// The round button on the side bar's edge that collapses and expands it; its chevron turns with
// the bar.
class SideBarToggleButton : public QWidget
{
    Q_OBJECT

public:
    explicit SideBarToggleButton(SideBarController *controller, QWidget *parent = nullptr);

    GestureArea &gestureArea() const { return *m_area; }
    // The chevron's turn: half a turn collapsed (pointing right), none expanded.
    qreal rotationTurns() const;
    // The circle's diameter; the widget keeps room around it for the shadow.
    static constexpr int diameter = 30;
    static int margin();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateName();

    SideBarController *m_controller;
    GestureArea *m_area = nullptr;
};

} // namespace corvane::ui
