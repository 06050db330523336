/*
 * Builds a label and an apply button and settles the answer at construction. A click closes the
 * overlay with that list in a `QVariant`, which `AppRouter::showAppCalendarDatePicker` converts
 * back.
 */
#include "features/stand_in/stand_in_date_picker_page.h"

#include "core/localization/app_localization.h"
#include "navigation/dialog_overlay.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

StandInDatePickerPage::StandInDatePickerPage(std::optional<QList<QDateTime>> selectedDates, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppCalendarDatePickerPage"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppLocalization::translate(QStringLiteral("filters.selectDate")), this));
    const QString apply = AppLocalization::translate(QStringLiteral("common.apply"));
    auto *button = new QPushButton(apply, this);
    button->setObjectName(QStringLiteral("applyButton"));
    button->setAccessibleName(apply);
    layout->addWidget(button, 0, Qt::AlignRight);

    QList<QDateTime> dates;
    // An empty list counts as no selection.
    if (selectedDates && !selectedDates->isEmpty()) {
        dates = *selectedDates;
    } else {
        const QDate today = QDate::currentDate();
        // Six days back, because both ends count: on the 10th the range is the 4th to the 10th,
        // seven days.
        dates = {QDateTime(today.addDays(-6), QTime(0, 0)), QDateTime(today, QTime(0, 0))};
    }
    // The dates are captured by value, as the local list is gone by the time of a click.
    connect(button, &QPushButton::clicked, this,
            [this, dates] { DialogOverlay::close(this, QVariant::fromValue(dates)); });
}

} // namespace corvane
