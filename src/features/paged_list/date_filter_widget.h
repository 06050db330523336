#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

namespace corvane {

namespace ui {
class FilterInputField;
}

// The period filter above a paged list: "Select dates" with the calendar icon while no day is
// chosen, else "Period" with the days. A tap opens the picker; the clear control, when the screen
// offers one, drops the days.
class DateFilterWidget : public QWidget
{
    Q_OBJECT

public:
    DateFilterWidget(std::function<void()> onTap, std::function<void()> onClear, QWidget *parent = nullptr);

    void setDates(const QList<QDateTime> &dates);
    ui::FilterInputField *field() const { return m_field; }

    // The days as the field shows them: each as a short date, joined by " - ".
    static QString datesText(const QList<QDateTime> &dates);

private:
    ui::FilterInputField *m_field = nullptr;
    std::function<void()> m_onTap;
    std::function<void()> m_onClear;
    QList<QDateTime> m_dates;
    bool m_built = false;
};

} // namespace corvane
