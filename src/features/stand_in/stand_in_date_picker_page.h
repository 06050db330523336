#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

namespace corvane {

// The date-picker dialog until the calendar lands: "Apply" answers the selected dates (or the last
// seven days when none were given), a press outside dismisses it.
class StandInDatePickerPage : public QWidget
{
    Q_OBJECT

public:
    explicit StandInDatePickerPage(std::optional<QList<QDateTime>> selectedDates, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {360, 200}; }
};

} // namespace corvane
