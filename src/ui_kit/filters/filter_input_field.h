#pragma once

#include "ui_kit/filters/filter_option_item.h"
#include "ui_kit/theme/app_icon.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::ui {

class GestureArea;
class SelectedOptionContent;

struct FilterInputFieldConfig
{
    // Shown alone while nothing is chosen; the label before the value unless a selected title is given.
    QString title;
    std::optional<QString> selectedTitle;
    // Trailing icon; none when null.
    AppIcon icon;
    // The value text for the chosen values; asked only when at least one is chosen.
    std::function<QString(const QVariantList &)> valueText;
    std::function<void()> onTap;
    // When given, a clear button stands beside a chosen value.
    std::function<void()> onClear;
    FilterOptionType type = FilterOptionType::multiple;
    QVariantList chosenValues;
};

// The value area of a filter field: the title in grey while nothing is chosen, else the chosen value
// on a faint grey pad (padding 8 × 4, radius 5); then the trailing icon.
class FilterContent : public QWidget
{
    Q_OBJECT

public:
    FilterContent(const FilterInputFieldConfig &config, QWidget *parent = nullptr);
    SelectedOptionContent *selectedContent() const { return m_selected; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Title;
    QWidget *m_valueArea = nullptr;
    SelectedOptionContent *m_selected = nullptr;
    Title *m_title = nullptr;
    bool m_hasValue = false;
};

// A compact rounded filter field: a tap opens the filter's picker or dropdown.
class FilterInputField : public QWidget
{
    Q_OBJECT

public:
    explicit FilterInputField(FilterInputFieldConfig config, QWidget *parent = nullptr);

    void setConfig(FilterInputFieldConfig config);
    const FilterInputFieldConfig &config() const { return m_config; }
    FilterContent *content() const { return m_content; }
    GestureArea &gestureArea() const { return *m_area; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    FilterInputFieldConfig m_config;
    GestureArea *m_area = nullptr;
    FilterContent *m_content = nullptr;
};

} // namespace corvane::ui
