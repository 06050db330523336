#pragma once

#include <stdexcept>

namespace corvane {

// The days of the week by their ISO number.
enum class WeekDay { monday = 1, tuesday, wednesday, thursday, friday, saturday, sunday };

namespace WeekDays {
// The weekday numbered n (Monday 1 … Sunday 7); any other n throws std::out_of_range.
WeekDay fromIndex(int n);
inline int number(WeekDay day)
{
    return static_cast<int>(day);
}
} // namespace WeekDays

} // namespace corvane
