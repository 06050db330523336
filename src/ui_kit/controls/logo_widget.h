#pragma once

#include <QWidget>

namespace corvane::ui {

// The company logo at a given height, as wide as its proportions ask.
class LogoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LogoWidget(int height, QWidget *parent = nullptr);

    // Space around the logo inside the widget, which grows by it.
    void setPadding(const QMargins &padding);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
};

} // namespace corvane::ui
