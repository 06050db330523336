/*
 * Converts between moments and ISO 8601 style text with its own calendar arithmetic. Writing
 * splits the epoch time into whole days and a time of day in UTC. Reading walks the text with a
 * cursor, checks the ranges, then counts the days itself if the text names a zone, or asks Qt for
 * local time if it does not. The parser works in microseconds, and the QDateTime functions around
 * it keep milliseconds.
 */
#include "protocol/json/point_in_time.h"

#include <QTimeZone>

namespace corvane::protocol {

namespace {

constexpr qint64 msPerDay = 86'400'000LL;
// The range a point in time may have on the wire: 100,000,000 days either side of 1970.
constexpr qint64 maxAbsMs = 100'000'000LL * msPerDay;

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds towards zero, so an inexact negative quotient is lowered by one:
    // floorDiv(-1, 1000) starts at 0 and ends at -1. Dates before 1970 rely on this.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Proleptic Gregorian calendar, days relative to 1970-01-01 (H. Hinnant's algorithms).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February count with the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from zero: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 moves day zero to 1970. For 1970-01-01 era is
    // 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

// The inverse of daysFromCivil; the parser also runs both in turn to detect dates that do not
// exist.
void civilFromDays(qint64 z, qint64 &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing, or the last day of a leap year would spill over:
    // day 1460 becomes 1459 and still gives year 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<qint64>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

void appendPadded(QByteArray &out, qint64 value, int width)
{
    out += QByteArray::number(value).rightJustified(width, '0');
}

// A tiny cursor over the text; every reader answers false when the text does not fit.
struct Cursor
{
    QStringView text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // The null character at the end of the text lets take() fail there without a bounds check of
    // its own.
    QChar peek() const { return atEnd() ? QChar() : text[pos]; }
    bool take(QChar c)
    {
        if (peek() == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Exactly `count` digits.
    bool digits(int count, qint64 &value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            // isDigit() also accepts digits of other scripts; the upper bound leaves only 0 to 9.
            // On failure the cursor may already have moved, so callers give up or check
            // countDigits() first.
            if (atEnd() || !text[pos].isDigit() || text[pos].unicode() > '9')
                return false;
            value = value * 10 + (text[pos].unicode() - '0');
            ++pos;
        }
        return true;
    }
    int countDigits() const
    {
        int n = 0;
        while (pos + n < text.size() && text[pos + n].unicode() >= '0' && text[pos + n].unicode() <= '9')
            ++n;
        return n;
    }
};

} // namespace

namespace {

// `micro` is 0..999, the microseconds beyond `ms`.
QByteArray formatEpoch(qint64 ms, qint64 micro)
{
    const qint64 days = floorDiv(ms, msPerDay);
    // Never negative, thanks to the floor above: ms = -1 gives day -1 and 86,399,999,000
    // microseconds, which is 23:59:59.999 on 31 December 1969.
    qint64 rest = (ms - days * msPerDay) * 1000 + micro;
    qint64 year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);

    QByteArray out;
    out.reserve(32);
    // Years beyond four digits get a sign and six digits, so 12345 is written +012345, a form the
    // parser accepts.
    if (year >= 0 && year <= 9999) {
        appendPadded(out, year, 4);
    } else {
        out += year < 0 ? '-' : '+';
        appendPadded(out, year < 0 ? -year : year, 6);
    }
    out += '-';
    appendPadded(out, month, 2);
    out += '-';
    appendPadded(out, day, 2);
    out += 'T';
    appendPadded(out, rest / 3'600'000'000LL, 2);
    rest %= 3'600'000'000LL;
    out += ':';
    appendPadded(out, rest / 60'000'000LL, 2);
    rest %= 60'000'000LL;
    out += ':';
    appendPadded(out, rest / 1'000'000LL, 2);
    rest %= 1'000'000LL;
    out += '.';
    appendPadded(out, rest / 1000, 3);
    // The fraction has three digits, or six when there are microseconds to show.
    if (rest % 1000 != 0)
        appendPadded(out, rest % 1000, 3);
    out += 'Z';
    return out;
}

} // namespace

QByteArray formatEpochMicroseconds(qint64 micros)
{
    // Flooring keeps the remainder within 0..999: -1 microsecond splits into -1 ms and 999.
    const qint64 ms = floorDiv(micros, 1000);
    return formatEpoch(ms, micros - ms * 1000);
}

QByteArray formatPointInTime(const QDateTime &value)
{
    return formatEpoch(value.toMSecsSinceEpoch(), 0);
}

std::optional<qint64> parseEpochMicroseconds(QStringView text)
{
    Cursor c{text};
    // Year: four digits, or a sign and four to six digits.
    qint64 sign = 1;
    const bool signedYear = c.peek() == u'+' || c.peek() == u'-';
    if (signedYear) {
        sign = c.peek() == u'-' ? -1 : 1;
        ++c.pos;
    }
    const int yearDigits = c.countDigits();
    const bool dashedDate = c.pos + yearDigits < text.size() && text[c.pos + yearDigits] == u'-';
    // Without dashes the month and day follow the year directly, two digits each.
    const int takeYear = dashedDate ? yearDigits : yearDigits - 4;
    // Both layouts arrive here with the year's length alone: 2024-01-31 has 4 digits before its
    // dash, and 20240131 has 8, less 4 for month and day.
    if (takeYear < 4 || takeYear > 6)
        return std::nullopt;
    qint64 year = 0, month = 0, day = 0;
    if (!c.digits(takeYear, year))
        return std::nullopt;
    year *= sign;
    const bool dashes = c.take(u'-');
    if (!c.digits(2, month))
        return std::nullopt;
    // A dash after the year demands one after the month; without the first, the day must follow at
    // once.
    if (dashes && !c.take(u'-'))
        return std::nullopt;
    if (!c.digits(2, day))
        return std::nullopt;

    // These defaults stand when the text ends after the date, so a bare date means local midnight.
    qint64 hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasZone = false;
    qint64 offsetMinutes = 0;
    if (!c.atEnd()) {
        if (!c.take(u'T') && !c.take(u't') && !c.take(u' '))
            return std::nullopt;
        if (!c.digits(2, hour))
            return std::nullopt;
        const bool colons = c.take(u':');
        if (c.countDigits() >= 2) {
            c.digits(2, minute);
            const bool colon2 = c.take(u':');
            // A colon before the seconds needs one before the minutes too: 1230:15 is refused.
            if (colon2 != colons && colon2)
                return std::nullopt;
            if (c.countDigits() >= 2) {
                c.digits(2, second);
                if (c.take(u'.') || c.take(u',')) {
                    const int n = c.countDigits();
                    if (n == 0)
                        return std::nullopt;
                    qint64 digit = 0;
                    for (int i = 0; i < n; ++i) {
                        c.digits(1, digit);
                        // Digits beyond the sixth are consumed but dropped, so .1234567 counts as
                        // 123456 microseconds.
                        if (i < 6)
                            fraction = fraction * 10 + digit;
                    }
                    // Scales a short fraction up to microseconds: .5 becomes 500000.
                    for (int i = n; i < 6; ++i)
                        fraction *= 10;
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colons) {
            return std::nullopt;
        }
        c.take(u' ');
        if (c.take(u'Z') || c.take(u'z')) {
            hasZone = true;
        } else if (c.peek() == u'+' || c.peek() == u'-') {
            const qint64 zoneSign = c.peek() == u'-' ? -1 : 1;
            ++c.pos;
            qint64 oh = 0, om = 0;
            if (!c.digits(2, oh))
                return std::nullopt;
            const bool colon = c.take(u':');
            if (c.countDigits() >= 2)
                c.digits(2, om);
            else if (colon)
                return std::nullopt;
            if (oh > 23 || om > 59)
                return std::nullopt;
            hasZone = true;
            // Minutes ahead of UTC: +05:30 gives 330.
            offsetMinutes = zoneSign * (oh * 60 + om);
        }
        if (!c.atEnd())
            return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 59)
        return std::nullopt;
    // Hour 24 is accepted only as 24:00:00, the midnight that ends the day.
    if (hour == 24 && (minute != 0 || second != 0 || fraction != 0))
        return std::nullopt;

    if (!hasZone) {
        // Local time of this computer; Qt knows its rules (and its daylight-saving gaps).
        QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
        if (!date.isValid())
            return std::nullopt;
        // QTime has no hour 24, so it becomes hour 0 of the next day. The branch with a zone needs
        // no such step, as its arithmetic simply adds 24 hours.
        if (hour == 24) {
            date = date.addDays(1);
            hour = 0;
        }
        const QDateTime local(date, QTime(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)),
                              Qt::LocalTime);
        if (!local.isValid())
            return std::nullopt;
        const qint64 ms = local.toMSecsSinceEpoch();
        if (ms < -maxAbsMs || ms > maxAbsMs)
            return std::nullopt;
        // The QTime above carries whole seconds only, so the fraction is added here; it counts
        // forward in time, before 1970 as well.
        return ms * 1000 + fraction;
    }
    const qint64 days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    qint64 y2 = 0;
    unsigned m2 = 0, d2 = 0;
    // A date that does not exist comes back as another one: 31 February 2023 returns as 3 March.
    civilFromDays(days, y2, m2, d2);
    if (y2 != year || m2 != month || d2 != day) // 31 February and the like
        return std::nullopt;
    // Leaves a day of slack on each side, because the zone offset can still move the moment back
    // into range; the check on the seconds below applies the limit itself.
    if (days < -100'000'001LL || days > 100'000'001LL)
        return std::nullopt;
    // A zone ahead of UTC reaches the same clock time earlier, so the offset is subtracted:
    // 12:00+02:00 is 10:00 UTC.
    const qint64 seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    if (seconds * 1000 < -maxAbsMs || seconds * 1000 > maxAbsMs)
        return std::nullopt;
    return seconds * 1'000'000 + fraction;
}

std::optional<QDateTime> parsePointInTime(QStringView text)
{
    const auto micros = parseEpochMicroseconds(text);
    if (!micros)
        return std::nullopt;
    // Floor to milliseconds, so a time before 1970 does not move forward.
    qint64 ms = *micros / 1000;
    // The division rounded towards zero: -1500 microseconds gave -1 with remainder -500, and this
    // makes it -2.
    if (*micros % 1000 < 0)
        --ms;
    // The result is in UTC whatever zone the text named; the original offset is not kept.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace corvane::protocol
