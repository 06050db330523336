#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class GestureArea;

// "‹ Back" in accent red: goes back one page.
class PageBackButton : public QWidget
{
    Q_OBJECT

public:
    PageBackButton(const QString &label, std::function<void()> onBack, QWidget *parent = nullptr);

    GestureArea &gestureArea() const { return *m_area; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    GestureArea *m_area = nullptr;
};

} // namespace corvane::ui
