#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::ui {

class AppCalenderDatePickerWidget;

// The calendar card with its 12-pixel padding, at most 400 wide; the padding carries the card's shadow.
class AppCalendarDatePicker : public QWidget
{
    Q_OBJECT

public:
    AppCalendarDatePicker(const QList<QDate> &selectedDates, std::function<void(std::optional<QList<QDate>>)> onResult,
                          QWidget *parent = nullptr);
    AppCalenderDatePickerWidget *card() const { return m_card; }

    static constexpr int maxWidth = 400;
    static constexpr int padding = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppCalenderDatePickerWidget *m_card = nullptr;
};

// The dialog page of the date-range route: the picker, centred. OK closes the dialog with the chosen
// dates (as local midnights); Cancel, Escape or a press outside close it with nothing.
class AppCalendarDatePickerPage : public QWidget
{
    Q_OBJECT

public:
    explicit AppCalendarDatePickerPage(std::optional<QList<QDateTime>> selectedDates, QWidget *parent = nullptr);
    AppCalendarDatePicker *picker() const { return m_picker; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppCalendarDatePicker *m_picker = nullptr;
};

} // namespace corvane::ui
