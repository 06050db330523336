#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QValidator;

namespace corvane::ui {

// A dense single-line field on a white fill with a rounded outline that turns accent red while the
// field has the focus. Enter submits the text.
class AppTextField : public QWidget
{
    Q_OBJECT

public:
    AppTextField(const QString &label, std::function<void(const QString &)> onSubmit, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    void clear();
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // What may be typed (the field keeps the validator's parent as it is).
    void setValidator(const QValidator *validator);
    bool isFocused() const { return m_isFocused; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void focusedChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    std::function<void(const QString &)> m_onSubmit;
    bool m_isFocused = false;
};

} // namespace corvane::ui
