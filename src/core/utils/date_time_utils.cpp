/*
 * Turns dates and durations into display text. A date goes through two passes: formatDatePattern
 * expands the letter runs and copies the marker signs untouched, then format strips the markers
 * and tidies the names inside them. The weekday lists use the same path on seven consecutive days,
 * while durations are split arithmetically and worded by the translations.
 */
#include "core/utils/date_time_utils.h"

#include "core/localization/app_localization.h"
#include "core/utils/text_utils.h"

#include <QRegularExpression>

namespace corvane {

namespace {

// Pads but never cuts: 5 at width 2 gives "05", and 2024 at width 1 stays "2024".
QString padded(int value, qsizetype width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// One run of a pattern letter, e.g. "MMMM".
QString field(const QDateTime &dt, QChar letter, qsizetype count, const QLocale &locale)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    switch (letter.unicode()) {
    case u'y':
        // Only a run of exactly two shortens the year: 2024 becomes "24" for yy.
        return count == 2 ? padded(d.year() % 100, 2) : padded(d.year(), count);
    case u'M':
        if (count >= 4)
            return locale.monthName(d.month(), QLocale::LongFormat);
        if (count == 3)
            return locale.monthName(d.month(), QLocale::ShortFormat);
        return padded(d.month(), count);
    case u'd':
        return padded(d.day(), count);
    case u'E':
        return locale.dayName(d.dayOfWeek(), count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
    case u'H':
        return padded(t.hour(), count);
    case u'h': {
        // The 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1.
        const int h = t.hour() % 12;
        return padded(h == 0 ? 12 : h, count);
    }
    case u'm':
        return padded(t.minute(), count);
    case u's':
        return padded(t.second(), count);
    case u'a':
        return t.hour() < 12 ? locale.amText() : locale.pmText();
    default:
        return QString(count, letter);
    }
}

// Replaces every "{<n>…}" by its captured text passed through `clean`.
template<class F> QString processMarker(const QString &text, int marker, F clean)
{
    // The captured text may hold no braces, so a match ends at its own closing brace and cannot
    // swallow a later marker.
    static const QString pattern = QStringLiteral("\\{<%1>([^{}]+)\\}");
    const QRegularExpression re(pattern.arg(marker));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the plain text between the previous match and this one. In "{<0>June} 3, 2024"
        // the match covers the first 9 characters, so the tail added after the loop is " 3, 2024".
        out += text.mid(last, m.capturedStart() - last);
        out += clean(m.captured(1));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

QString withoutDots(QString text)
{
    return text.remove(QLatin1Char('.'));
}

} // namespace

QDateTime DateTimeUtils::now()
{
    return QDateTime::currentDateTime();
}

QDateTime DateTimeUtils::today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

QString formatDatePattern(const QDateTime &date, const QString &pattern, const QLocale &locale)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        // Digits, signs and non-ASCII characters pass through, which is what keeps "{<0>" intact
        // for the second pass. ASCII letters are always read as fields, and there is no quoting
        // for literal words.
        if (!c.isLetter() || c.unicode() > 0x7F) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        out += field(date, c, run, locale);
        i += run;
    }
    return out;
}

QString DateTimeUtils::format(const QDateTime &date, DateFormatType type)
{
    return format(date, type, QLocale());
}

QString DateTimeUtils::format(const QDateTime &date, DateFormatType type, const QLocale &locale)
{
    // Names come from the language alone, as the one supported locale defines them.
    const QLocale language(locale.language());
    QString text = formatDatePattern(date, DateFormatTypes::pattern(type), language);
    if (DateFormatTypes::isMonthFormat(type))
        text = processMarker(text, 0, [](const QString &s) { return TextUtils::toSentenceCase(withoutDots(s)); });
    if (DateFormatTypes::isDayOfWeekFormat(type))
        text = processMarker(text, 1, [](const QString &s) { return TextUtils::toSentenceCase(withoutDots(s)); });
    // Spaces inside the period go too, ordinary and no-break, so "a. m." becomes "AM".
    if (DateFormatTypes::is12HourFormat(type)) {
        text = processMarker(text, 2, [](const QString &s) {
            QString compact = withoutDots(s);
            compact.remove(QChar(u' '));
            compact.remove(QChar(0x00A0));
            return compact.toUpper();
        });
    }
    return text;
}

QString DateTimeUtils::formatCurrentDate()
{
    return format(now(), DateFormatType::dateTimeShort);
}

// Each part is what the larger ones leave over: 3,725 seconds are 1 hour and 62 whole minutes,
// hence 2 minutes and 5 seconds. Hours are not split into days, and anything under a second gives
// an empty text.
QString DateTimeUtils::formatDuration(std::chrono::microseconds duration)
{
    // Integer division truncates toward zero, as the parts are defined.
    const qint64 t = duration.count();
    const qint64 hours = t / 3'600'000'000LL;
    const qint64 totalMinutes = t / 60'000'000LL;
    const qint64 minutes = totalMinutes - hours * 60;
    const qint64 seconds = t / 1'000'000LL - totalMinutes * 60;
    QStringList parts;
    if (hours > 0)
        parts << AppLocalization::translate(QStringLiteral("time.hour"), {{QStringLiteral("value"), hours}});
    if (minutes > 0)
        parts << AppLocalization::translate(QStringLiteral("time.minute"), {{QStringLiteral("value"), minutes}});
    if (seconds > 0)
        parts << AppLocalization::translate(QStringLiteral("time.second"), {{QStringLiteral("value"), seconds}});
    return parts.join(QLatin1Char(' '));
}

QList<QPair<WeekDay, QString>> DateTimeUtils::mappedWeekdaysShort()
{
    return mappedWeekdaysShort(now());
}

QList<QPair<WeekDay, QString>> DateTimeUtils::mappedWeekdaysShort(const QDateTime &now)
{
    const int w = now.date().dayOfWeek();
    QList<QPair<WeekDay, QString>> out;
    for (int i = 0; i < 7; ++i) {
        // Qt counts Monday as 1 and Sunday as 7, so the offset starts at the first Sunday from
        // today on. On a Wednesday (3) it runs from 4 to 10, Sunday to Saturday; on a Sunday from
        // 0 to 6.
        const QDateTime day = addDaysNoTz(now, i - w + 7);
        out.append({WeekDays::fromIndex(day.date().dayOfWeek()), format(day, DateFormatType::dayOfWeekShort)});
    }
    return out;
}

QStringList DateTimeUtils::weekdaysShort()
{
    QStringList names;
    for (const auto &entry : mappedWeekdaysShort())
        names << entry.second;
    return names;
}

// Moves the calendar date and rebuilds the time from its parts, so no elapsed hours are counted.
// The result is in local time whatever the time zone of the input, and a negative n goes back.
QDateTime addDaysNoTz(const QDateTime &date, int n)
{
    const QTime t = date.time();
    return QDateTime(date.date().addDays(n), QTime(t.hour(), t.minute(), t.second()), Qt::LocalTime);
}

} // namespace corvane
