#pragma once

#include "ui_kit/filters/filter_option_item.h"

#include <QWidget>

#include <functional>

namespace corvane::ui {

class ClearButton;

// "+2": how many chosen values the field does not name, on a grey pill one text line high.
class MoreOptionCountWidget : public QWidget
{
    Q_OBJECT

public:
    MoreOptionCountWidget(int count, int lineHeight, QWidget *parent = nullptr);
    QString text() const { return QStringLiteral("+%1").arg(m_count - 1); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_h;
};

// One line: "Label: value", then a count pill for several values of a multiple choice, then a clear
// button when the owner can clear.
class SelectedOptionContent : public QWidget
{
    Q_OBJECT

public:
    SelectedOptionContent(const QString &label, FilterOptionType type, int count, const QString &valueText,
                          std::function<void()> onClear, QWidget *parent = nullptr);

    MoreOptionCountWidget *countWidget() const { return m_count; }
    ClearButton *clearButton() const { return m_clear; }
    QString text() const;

private:
    class Line;
    MoreOptionCountWidget *m_count = nullptr;
    ClearButton *m_clear = nullptr;
    Line *m_line = nullptr;
};

} // namespace corvane::ui
