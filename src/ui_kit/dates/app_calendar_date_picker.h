#pragma once

#include "core/ui_requests/dialog_page.h"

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

// The dialog page of the date-range route: the picker, centred. OK ends the dialog with the chosen
// dates (as local midnights, a QList<QDateTime>); Cancel ends it with nothing (Escape and a press
// outside are the dialog's own).
class AppCalendarDatePickerPage : public QWidget, public DialogPage
{
    Q_OBJECT

public:
    explicit AppCalendarDatePickerPage(std::optional<QList<QDateTime>> selectedDates, QWidget *parent = nullptr);
    AppCalendarDatePicker *picker() const { return m_picker; }

    void setDialogEnding(Ending ending) override { m_ending = std::move(ending); }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppCalendarDatePicker *m_picker = nullptr;
    Ending m_ending;
};

} // namespace corvane::ui
