#pragma once

#include <QString>

namespace corvane {

// The display formats of dates and times. Each holds a pattern in the common date-pattern letters;
// the pieces that need post-processing after the locale has formatted them are wrapped in markers:
// "{<0>…}" a month name, "{<1>…}" a weekday name, "{<2>…}" a 12-hour day period.
enum class DateFormatType {
    logger,
    dateTimeShort,
    shortDate,
    monthYear,
    dayOfWeekShort,
    time24h,
    time12h,
    time12hWithPeriod,
};

namespace DateFormatTypes {
QString pattern(DateFormatType type);
// Membership is read off the pattern, so a new value joins a set by carrying the marker.
bool isMonthFormat(DateFormatType type);
bool isDayOfWeekFormat(DateFormatType type);
bool is12HourFormat(DateFormatType type);
} // namespace DateFormatTypes

} // namespace corvane
