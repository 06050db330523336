/*
 * Maps each display format to its pattern and tells which formats need post-processing by
 * searching that pattern for a marker. The tests compare the whole marker text, so dateTimeShort
 * with its bare MM is no month format, while shortDate is one.
 */
#include "core/utils/date_format_type.h"

namespace corvane::DateFormatTypes {

QString pattern(DateFormatType type)
{
    switch (type) {
    case DateFormatType::logger:
        return QStringLiteral("[dd-MM-yyyy HH:mm:ss]");
    case DateFormatType::dateTimeShort:
        return QStringLiteral("HH:mm  dd.MM.yyyy");
    case DateFormatType::shortDate:
        return QStringLiteral("{<0>MMMM} d, yyyy");
    case DateFormatType::monthYear:
        return QStringLiteral("{<0>MMMM} yyyy");
    case DateFormatType::dayOfWeekShort:
        return QStringLiteral("{<1>EEE}");
    case DateFormatType::time24h:
        return QStringLiteral("HH:mm");
    case DateFormatType::time12h:
        return QStringLiteral("h:mm");
    case DateFormatType::time12hWithPeriod:
        // The no-break space keeps the time and its period on one line; it stands outside the
        // marker, so the clean-up of the period leaves it in place.
        return QStringLiteral("h:mm") + QChar(0x00A0) + QStringLiteral("{<2>a}");
    }
    return {};
}

bool isMonthFormat(DateFormatType type)
{
    return pattern(type).contains(QStringLiteral("{<0>MMMM}"));
}

bool isDayOfWeekFormat(DateFormatType type)
{
    return pattern(type).contains(QStringLiteral("{<1>EEE}"));
}

bool is12HourFormat(DateFormatType type)
{
    return pattern(type).contains(QStringLiteral("{<2>a}"));
}

} // namespace corvane::DateFormatTypes
