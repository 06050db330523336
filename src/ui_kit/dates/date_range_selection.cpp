/*
 * Keeps a calendar choice as a list of at most two valid dates, where the size tells the state:
 * empty, an open start, or a sorted range. The constructor and pick() keep that order, so
 * contains() can test just the first and last entries.
 */
#include "ui_kit/dates/date_range_selection.h"

#include <algorithm>

namespace corvane::ui {

DateRangeSelection::DateRangeSelection(const QList<QDate> &initial)
{
    QList<QDate> valid;
    for (const QDate &d : initial) {
        if (d.isValid())
            valid << d;
    }
    if (valid.isEmpty())
        return;
    // A single valid date stays an open start, so the next pick closes the range instead of
    // starting a new one.
    if (valid.size() == 1) {
        m_dates = {valid.first()};
        return;
    }
    const auto [low, high] = std::minmax_element(valid.begin(), valid.end());
    m_dates = {*low, *high};
}

void DateRangeSelection::pick(const QDate &day)
{
    if (!day.isValid())
        return;
    // With the 10th as start, picking the 4th gives [4, 10], and picking the 10th again gives [10,
    // 10], which counts as complete.
    if (m_dates.size() == 1) {
        const QDate start = m_dates.first();
        m_dates = {std::min(start, day), std::max(start, day)};
        return;
    }
    m_dates = {day};
}

bool DateRangeSelection::contains(const QDate &day) const
{
    if (m_dates.isEmpty())
        return false;
    if (m_dates.size() == 1)
        return day == m_dates.first();
    return day >= m_dates.first() && day <= m_dates.last();
}

bool DateRangeSelection::isEndpoint(const QDate &day) const
{
    return m_dates.contains(day);
}

QList<QDate> DateRangeSelection::cleaned(const QList<QDate> &dates)
{
    QList<QDate> out;
    for (const QDate &d : dates) {
        if (d.isValid() && !out.contains(d))
            out << d;
    }
    return out;
}

} // namespace corvane::ui
