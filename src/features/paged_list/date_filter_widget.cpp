/*
 * Keeps one filter field in step with a list of days. The constructor makes the first setDates
 * call, which creates the field; each later call with different days hands the same field a whole
 * new configuration. Taps and clears go to the two callbacks given at construction, and the shown
 * days change only through setDates.
 */
#include "features/paged_list/date_filter_widget.h"

#include "core/localization/app_localization.h"
#include "core/utils/date_time_utils.h"
#include "ui_kit/filters/filter_input_field.h"

#include <QHBoxLayout>

namespace corvane {

DateFilterWidget::DateFilterWidget(std::function<void()> onTap, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_onClear(std::move(onClear))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Has to come before addWidget: m_field is null until this call creates it.
    setDates({});
    row->addWidget(m_field);
    row->addStretch(1);
}

QString DateFilterWidget::datesText(const QList<QDateTime> &dates)
{
    // One day gives its date alone, with no separator; an empty list gives an empty string.
    QStringList texts;
    for (const QDateTime &date : dates)
        texts << DateTimeUtils::format(date, DateFormatType::shortDate);
    return texts.join(QStringLiteral(" - "));
}

void DateFilterWidget::setDates(const QList<QDateTime> &dates)
{
    // Without m_built the constructor's empty list would equal the still empty m_dates, and the
    // field would never be created.
    if (m_built && dates == m_dates)
        return;
    m_dates = dates;
    ui::FilterInputFieldConfig config;
    config.title = AppLocalization::translate(QStringLiteral("filters.selectDate"));
    config.selectedTitle = AppLocalization::translate(QStringLiteral("filters.period"));
    config.icon = ui::AppIcons::calender();
    config.type = ui::FilterOptionType::single;
    for (const QDateTime &date : dates)
        config.chosenValues << date;
    config.valueText = [](const QVariantList &values) {
        QList<QDateTime> chosen;
        for (const QVariant &v : values)
            chosen << v.toDateTime();
        return datesText(chosen);
    };
    // Copied, not moved, because every later rebuild needs the callbacks again.
    config.onTap = m_onTap;
    config.onClear = m_onClear;
    if (m_field) {
        m_field->setConfig(std::move(config));
    } else {
        m_field = new ui::FilterInputField(std::move(config), this);
    }
    m_built = true;
}

} // namespace corvane
