#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class AppLabel;
class AppTextButton;

// Reset (while something is chosen), select all (while something is not) and "n of m".
class FilterDropdownFooter : public QWidget
{
    Q_OBJECT

public:
    FilterDropdownFooter(int selectedCount, int totalCount, std::function<void()> onSelectAll,
                         std::function<void()> onReset, QWidget *parent = nullptr);

    AppTextButton *resetButton() const { return m_reset; }
    AppTextButton *selectAllButton() const { return m_selectAll; }
    AppLabel *counter() const { return m_counter; }

private:
    AppTextButton *m_reset = nullptr;
    AppTextButton *m_selectAll = nullptr;
    AppLabel *m_counter = nullptr;
};

} // namespace corvane::ui
