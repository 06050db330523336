// Date, time and duration texts, the weekday table, day arithmetic across daylight-saving changes,
// and the small text helpers beside them.

#include "core/localization/app_localization.h"
#include "core/utils/date_time_utils.h"
#include "core/utils/text_utils.h"

#include <QTest>

#include <ctime>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
// The no-break space looks like a plain one in source, so the expected texts add it by name.
const QChar nbsp(0x00A0);
// A Friday. The single-digit day, month and minute show which formats pad with zeros, and hour 15
// tells the 24-hour clock from the 12-hour one.
const QDateTime sample(QDate(2024, 1, 5), QTime(15, 7, 9, 250));
} // namespace

class TestDateTimeUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone with daylight saving, so day arithmetic meets a change of offset.
        qputenv("TZ", "Europe/Warsaw");
        // Setting the variable is not enough: tzset() makes the C library read it again. Qt Test
        // runs initTestCase before the other test functions, so they all see this zone.
        tzset();
        // Fixes the language of month names, weekday names and AM/PM, which would otherwise follow
        // the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(AppLocalization::init());
    }

    void formatsEveryType_data()
    {
        // Qt Test calls a _data function first and then runs the test of the same name once per
        // row. QFETCH finds a column by its name and type, so both have to match what is declared
        // here.
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<DateFormatType>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("logger") << sample << DateFormatType::logger << QStringLiteral("[05-01-2024 15:07:09]");
        QTest::newRow("dateTimeShort keeps two spaces")
            << sample << DateFormatType::dateTimeShort << QStringLiteral("15:07  05.01.2024");
        QTest::newRow("shortDate") << sample << DateFormatType::shortDate << QStringLiteral("January 5, 2024");
        QTest::newRow("monthYear") << sample << DateFormatType::monthYear << QStringLiteral("January 2024");
        QTest::newRow("dayOfWeekShort") << sample << DateFormatType::dayOfWeekShort << QStringLiteral("Fri");
        QTest::newRow("time24h") << sample << DateFormatType::time24h << QStringLiteral("15:07");
        // 15 - 12 = 3, shown without a leading zero; this format drops the period altogether.
        QTest::newRow("time12h") << sample << DateFormatType::time12h << QStringLiteral("3:07");
        QTest::newRow("time12hWithPeriod")
            << sample << DateFormatType::time12hWithPeriod << QStringLiteral("3:07") + nbsp + QStringLiteral("PM");
        // Hour 0 is shown as 12 with AM, and noon stays 12. Reducing the hour modulo 12 alone
        // would print 0 for both.
        QTest::newRow("midnight is 12 on the 12-hour clock")
            << QDateTime(QDate(2024, 1, 5), QTime(0, 5)) << DateFormatType::time12hWithPeriod
            << QStringLiteral("12:05") + nbsp + QStringLiteral("AM");
        QTest::newRow("noon") << QDateTime(QDate(2024, 1, 5), QTime(12, 0)) << DateFormatType::time12h
                              << QStringLiteral("12:00");
    }

    void formatsEveryType()
    {
        QFETCH(QDateTime, date);
        QFETCH(DateFormatType, type);
        QFETCH(QString, expected);
        QCOMPARE(DateTimeUtils::format(date, type), expected);
    }

    // The raw output still carries the markers the post-processing looks for.
    void rawPatternOutputKeepsMarkers()
    {
        // Calls the pattern formatter directly. Through DateTimeUtils::format the same date and
        // type give "January 2024", with the marker resolved.
        QCOMPARE(
            formatDatePattern(sample, DateFormatTypes::pattern(DateFormatType::monthYear), QLocale(QLocale::English)),
            QStringLiteral("{<0>January} 2024"));
        QVERIFY(DateFormatTypes::isMonthFormat(DateFormatType::shortDate));
        QVERIFY(DateFormatTypes::isDayOfWeekFormat(DateFormatType::dayOfWeekShort));
        // The predicate holds for the format that prints AM or PM. It is false for time12h,
        // although that one also shows 15:07 as 3:07.
        QVERIFY(DateFormatTypes::is12HourFormat(DateFormatType::time12hWithPeriod));
        QVERIFY(!DateFormatTypes::is12HourFormat(DateFormatType::time12h));
    }

    void formatsDurations_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("expected");
        // 3725 s = 1 x 3600 + 2 x 60 + 5. Parts that are zero are left out, as the row for 2 h
        // shows.
        QTest::newRow("3725 s") << qint64(3725'000'000) << QStringLiteral("1 h 2 min 5 s");
        QTest::newRow("59 s") << qint64(59'000'000) << QStringLiteral("59 s");
        QTest::newRow("2 h") << qint64(7200'000'000) << QStringLiteral("2 h");
        // 180000 s / 3600 = 50. Hours are the largest unit, so they run past 24 without turning
        // into days.
        QTest::newRow("50 h stay hours") << qint64(180000'000'000) << QStringLiteral("50 h");
        QTest::newRow("zero") << qint64(0) << QString();
        // A negative duration gives an empty text, as zero does, and not a text with a minus sign.
        QTest::newRow("negative") << qint64(-3725'000'000) << QString();
        // One microsecond short of a second: the value is cut down to whole seconds, not rounded,
        // so nothing is left to print.
        QTest::newRow("under a second") << qint64(999'999) << QString();
    }

    void formatsDurations()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, expected);
        QCOMPARE(DateTimeUtils::formatDuration(std::chrono::microseconds(micros)), expected);
    }

    void weekdaysStartOnSunday_data()
    {
        QTest::addColumn<QDateTime>("now");
        // One "now" for every day of a week, the Sunday among them.
        for (int i = 0; i < 7; ++i) {
            // 1 January 2024 is a Monday, so i = 6 gives Sunday the 7th. At 23:30 the day is
            // almost over, and adding even an hour to "now" would slip into the next date.
            const QDateTime now(QDate(2024, 1, 1).addDays(i), QTime(23, 30));
            QTest::newRow(qPrintable(now.date().toString(Qt::ISODate))) << now;
        }
    }

    void weekdaysStartOnSunday()
    {
        QFETCH(QDateTime, now);
        const auto mapped = DateTimeUtils::mappedWeekdaysShort(now);
        QCOMPARE(mapped.size(), 7);
        // Sunday comes first here although WeekDays numbers it 7, so position in the table and
        // weekday number are different things. The order is the same whichever day `now` falls on.
        const QList<WeekDay> order{WeekDay::sunday,   WeekDay::monday, WeekDay::tuesday, WeekDay::wednesday,
                                   WeekDay::thursday, WeekDay::friday, WeekDay::saturday};
        const QStringList names{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                QStringLiteral("Sat")};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(mapped.at(i).first, order.at(i));
            QCOMPARE(mapped.at(i).second, names.at(i));
        }
        QCOMPARE(DateTimeUtils::weekdaysShort().size(), 7);
        QCOMPARE(DateTimeUtils::weekdaysShort().first(), QStringLiteral("Sun"));
    }

    void weekDayFromIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1 monday") << 1 << true;
        QTest::newRow("7 sunday") << 7 << true;
        QTest::newRow("8") << 8 << false;
        QTest::newRow("-1") << -1 << false;
    }

    void weekDayFromIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, valid);
        // One body covers both kinds of row. QVERIFY(valid) fails when a bad index is accepted,
        // QVERIFY(!valid) fails when a good one is refused, and an accepted index has to come back
        // unchanged from number().
        try {
            const WeekDay day = WeekDays::fromIndex(index);
            QVERIFY(valid);
            QCOMPARE(WeekDays::number(day), index);
        } catch (const std::out_of_range &e) {
            QVERIFY(!valid);
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Index value should be in range 1...7"));
        }
    }

    void addsDaysKeepingWallClock_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<qint64>("elapsedHours");
        // The input carries 999 ms and the expected value does not: seconds survive the addition,
        // milliseconds are dropped.
        QTest::newRow("into the next month") << QDateTime(QDate(2024, 1, 31), QTime(10, 15, 30, 999)) << 1
                                             << QDateTime(QDate(2024, 2, 1), QTime(10, 15, 30)) << qint64(24);
        QTest::newRow("back across a year") << QDateTime(QDate(2024, 1, 1), QTime(8, 0)) << -1
                                            << QDateTime(QDate(2023, 12, 31), QTime(8, 0)) << qint64(-24);
        // In Warsaw the clock jumps from 2:00 to 3:00 on 26 March 2023, so the two 10:15 readings
        // are 23 hours apart. Adding a fixed 24 hours would land on 11:15.
        QTest::newRow("spring forward (a 23-hour day)") << QDateTime(QDate(2023, 3, 25), QTime(10, 15)) << 1
                                                        << QDateTime(QDate(2023, 3, 26), QTime(10, 15)) << qint64(23);
        // On 29 October 2023 the clock goes back from 3:00 to 2:00, which makes 25 hours. A fixed
        // 24 hours would end at 9:15.
        QTest::newRow("fall back (a 25-hour day)") << QDateTime(QDate(2023, 10, 28), QTime(10, 15)) << 1
                                                   << QDateTime(QDate(2023, 10, 29), QTime(10, 15)) << qint64(25);
    }

    void addsDaysKeepingWallClock()
    {
        QFETCH(QDateTime, from);
        QFETCH(int, days);
        QFETCH(QDateTime, expected);
        // Compared in whole hours against a start rebuilt without its seconds. In the first row
        // that is 86430 s, and 86430 / 3600 gives 24 in integer division.
        QFETCH(qint64, elapsedHours);
        const QDateTime result = addDaysNoTz(from, days);
        QCOMPARE(result, expected);
        QCOMPARE(result.time().msec(), 0);
        // Proves the zone really changed offset, so the wall clock was kept on purpose.
        QCOMPARE(QDateTime(from.date(), QTime(from.time().hour(), from.time().minute())).secsTo(result) / 3600,
                 elapsedHours);
    }

    void textHelpers()
    {
        // The first letter is raised and the rest lowered, so the result does not depend on the
        // case of the input; the third check covers a letter outside ASCII.
        QCOMPARE(TextUtils::toSentenceCase(QStringLiteral("JANUARY")), QStringLiteral("January"));
        QCOMPARE(TextUtils::toSentenceCase(QStringLiteral("mAY")), QStringLiteral("May"));
        QCOMPARE(TextUtils::toSentenceCase(QStringLiteral("é")), QStringLiteral("É"));
        // Each space is replaced one for one: the double space stays two characters wide.
        QCOMPARE(TextUtils::nonBreaking(QStringLiteral("a b  c")),
                 QStringLiteral("a") + nbsp + QStringLiteral("b") + nbsp + nbsp + QStringLiteral("c"));
    }
};

QTEST_GUILESS_MAIN(TestDateTimeUtils)
#include "test_date_time_utils.moc"
