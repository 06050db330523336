#pragma once

#include "ui_kit/filters/filter_option_item.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace corvane::ui {

class AppCheckBox;
class FilterDropdownFooter;

// The floating card of a multiple-choice filter: chosen options on top, a divider, the others, and
// the footer. Every change is reported at once with the whole map, and the card rebuilds so that an
// option moves between the groups the moment it is ticked.
class FilterOptionsDropdown : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 240;
    static constexpr int maxHeight = 300;
    static constexpr qreal radius = 6;

    FilterOptionsDropdown(FilterOptionMap options, std::function<void(const FilterOptionMap &)> onChanged,
                          QWidget *parent = nullptr);

    const FilterOptionMap &options() const { return m_options; }
    // The option rows in their current order (chosen first).
    QList<AppCheckBox *> optionBoxes() const { return m_boxes; }
    // The divider between the two groups, when both have options.
    QWidget *groupDivider() const { return m_groupDivider; }
    FilterDropdownFooter *footer() const { return m_footer; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void setOptions(FilterOptionMap options, const FilterOptionItem *keepFocusOn = nullptr);

    FilterOptionMap m_options;
    std::function<void(const FilterOptionMap &)> m_onChanged;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_groupDivider = nullptr;
    FilterDropdownFooter *m_footer = nullptr;
    QList<AppCheckBox *> m_boxes;
};

} // namespace corvane::ui
