#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class GestureArea;

// The small round cross beside a chosen filter value. Its tap clears the filter and never reaches the
// field around it.
class ClearButton : public QWidget
{
    Q_OBJECT

public:
    ClearButton(int size, std::function<void()> onClear, QWidget *parent = nullptr);
    GestureArea &gestureArea() const { return *m_area; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    GestureArea *m_area = nullptr;
};

// The opacity a painted part of a filter field takes from the nearest clickable area above it.
double inheritedOpacity(const QWidget *widget);

} // namespace corvane::ui
