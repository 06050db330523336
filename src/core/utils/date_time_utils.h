#pragma once

#include "core/utils/date_format_type.h"
#include "core/utils/week_day.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <chrono>

namespace corvane {

// Every date, time and duration text of the client.
class DateTimeUtils
{
public:
    // The current local date and time.
    static QDateTime now();
    // Today at local midnight.
    static QDateTime today();

    // Formatted for the language of the current default locale, then post-processed by the
    // markers of the format (sentence-case names, compact upper-case day period).
    static QString format(const QDateTime &date, DateFormatType type);
    static QString format(const QDateTime &date, DateFormatType type, const QLocale &locale);
    // "14:05  03.06.2024" for now.
    static QString formatCurrentDate();
    // "1 h 2 min 5 s": only the non-zero parts; empty for zero or negative durations.
    static QString formatDuration(std::chrono::microseconds duration);

    // The seven short weekday names, Sunday first.
    static QList<QPair<WeekDay, QString>> mappedWeekdaysShort();
    static QList<QPair<WeekDay, QString>> mappedWeekdaysShort(const QDateTime &now);
    static QStringList weekdaysShort();
};

// The local date n days on, at the same wall-clock time (milliseconds dropped): a day added this
// way stays at 10:15 across a daylight-saving change where adding 24 hours would not.
QDateTime addDaysNoTz(const QDateTime &date, int n);

// The pattern letters (yyyy, MM, MMMM, d, EEE, HH, h, mm, ss, a) over the locale's names; every
// other character is copied as it stands. No post-processing.
QString formatDatePattern(const QDateTime &date, const QString &pattern, const QLocale &locale);

} // namespace corvane
