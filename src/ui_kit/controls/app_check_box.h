#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class AnimationController;
class GestureArea;

// A row of a label taking the free width and a check box at its end. A tap anywhere on the row asks
// for the negated value; the box shows whatever value its owner gives it back.
class AppCheckBox : public QWidget
{
    Q_OBJECT

public:
    AppCheckBox(bool value, std::function<void(bool)> onChanged, QString label, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setLabel(const QString &label);
    GestureArea &gestureArea() const { return *m_area; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int boxSize = 18;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    QString m_label;
    GestureArea *m_area = nullptr;
    AnimationController *m_check = nullptr;
};

} // namespace corvane::ui
