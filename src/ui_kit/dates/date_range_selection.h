#pragma once

#include <QDate>
#include <QList>

namespace corvane::ui {

// The range the calendar is picking: nothing, a start, or a start and an end (the earlier first).
// A pick with a complete range starts a new one.
class DateRangeSelection
{
public:
    DateRangeSelection() = default;
    explicit DateRangeSelection(const QList<QDate> &initial);

    void pick(const QDate &day);
    // What the calendar holds: empty, [start] or [start, end] (a one-day range repeats its day).
    const QList<QDate> &dates() const { return m_dates; }
    bool contains(const QDate &day) const;
    bool isEndpoint(const QDate &day) const;
    bool isComplete() const { return m_dates.size() == 2; }

    // What OK hands back: invalid entries and repeated days dropped, first of each kept.
    static QList<QDate> cleaned(const QList<QDate> &dates);

private:
    QList<QDate> m_dates;
};

} // namespace corvane::ui
