/*
 * Checks the day number before casting it, since the cast itself accepts 0 or 8.
 */
#include "core/utils/week_day.h"

namespace corvane::WeekDays {

WeekDay fromIndex(int n)
{
    if (n < 1 || n > 7)
        throw std::out_of_range("Index value should be in range 1...7");
    return static_cast<WeekDay>(n);
}

} // namespace corvane::WeekDays
