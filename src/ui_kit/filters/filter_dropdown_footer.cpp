/*
 * Lays out one row with a reset button, a select-all button and a counter, all set from the counts
 * given at construction. Nothing here updates them later; the options dropdown builds a new footer
 * after each change.
 */
#include "ui_kit/filters/filter_dropdown_footer.h"

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>

namespace corvane::ui {

FilterDropdownFooter::FilterDropdownFooter(int selectedCount, int totalCount, std::function<void()> onSelectAll,
                                           std::function<void()> onReset, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The two conditions differ at the ends: 0 of 5 leaves just select all active, 5 of 5 just
    // reset, and 2 of 5 both. With 0 of 0 neither is active.
    m_reset =
        new AppTextButton(std::move(onReset), AppLocalization::translate(QStringLiteral("filters.common.resetFilter")),
                          selectedCount > 0, this);
    row->addWidget(m_reset);
    row->addSpacing(4);
    // This stretch and the one after select all have equal weight, so they share the spare width,
    // while the fixed 4 and 8 pixels remain as the smallest gaps.
    row->addStretch(1);
    m_selectAll = new AppTextButton(std::move(onSelectAll),
                                    AppLocalization::translate(QStringLiteral("filters.common.selectAll")),
                                    selectedCount != totalCount, this);
    row->addWidget(m_selectAll);
    row->addSpacing(8);
    row->addStretch(1);
    m_counter = new AppLabel(AppLocalization::translate(QStringLiteral("common.of"),
                                                        {{QStringLiteral("selected"), QString::number(selectedCount)},
                                                         {QStringLiteral("total"), QString::number(totalCount)}}),
                             AppTextStyles::manrope12Regular(), colors().greyText, this);
    row->addWidget(m_counter);
    row->addSpacing(16);
}

} // namespace corvane::ui
