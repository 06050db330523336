#pragma once

#include <QLineEdit>
#include <QTimer>

namespace corvane::ui {

// A line edit whose text cursor is a given height (the kit's fields use 0.8 of a line), centred on
// the line and blinking at the platform's rate; the stock cursor is as tall as the whole line.
class CaretLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    CaretLineEdit(qreal caretHeight, QWidget *parent = nullptr);

    // Where the cursor is drawn while the field has the focus.
    QRectF caretRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void restartBlink();

    qreal m_caretHeight;
    bool m_caretShown = false;
    QTimer m_blink;
};

} // namespace corvane::ui
