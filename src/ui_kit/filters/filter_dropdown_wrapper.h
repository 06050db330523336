#pragma once

#include "ui_kit/filters/filter_option_item.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace corvane::ui {

class FilterInputField;
class FilterOptionsDropdown;
class MenuModalLayer;

// A multiple-choice filter: the field names the first chosen option (and counts the rest); a tap
// opens the options dropdown beside the field in a modal layer that Escape or a press outside closes.
class FilterDropdownWrapper : public QWidget
{
    Q_OBJECT

public:
    FilterDropdownWrapper(const QString &title, FilterOptionMap options,
                          std::function<void(const FilterOptionMap &)> onChanged, QWidget *parent = nullptr);
    ~FilterDropdownWrapper() override;

    // The owner hands its current map back after storing a change.
    void setOptions(FilterOptionMap options);
    const FilterOptionMap &options() const { return m_options; }

    void openDropdown();
    FilterInputField *field() const { return m_field; }
    // The open dropdown, if any.
    FilterOptionsDropdown *dropdown() const;
    MenuModalLayer *layer() const;

private:
    void refreshField();

    QString m_title;
    FilterOptionMap m_options;
    std::function<void(const FilterOptionMap &)> m_onChanged;
    FilterInputField *m_field = nullptr;
    QPointer<MenuModalLayer> m_layer;
};

} // namespace corvane::ui
