#pragma once

#include <QWidget>

namespace corvane::ui {

// The company logo at a given height, as wide as its proportions ask.
class LogoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LogoWidget(int height, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
};

} // namespace corvane::ui
