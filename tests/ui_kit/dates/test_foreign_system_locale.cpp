// The client on a computer set to another language (ctest runs this with LANG and LC_ALL set to
// pl_PL.UTF-8): after the start-up's localisation step every date, weekday and number it shows is
// en-US, in the formatter, in the date picker and in what assistive technology reads.

#include "core/localization/app_localization.h"
#include "core/utils/date_time_utils.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/dates/app_calender_date_picker_widget.h"
#include "ui_kit/dates/calendar_month_grid.h"

#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {
const QDateTime sample(QDate(2026, 12, 15), QTime(15, 7, 9));
} // namespace

class TestForeignSystemLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without a foreign system locale this test would prove nothing.
        QCOMPARE(QLocale::system().language(), QLocale::Polish);
        QVERIFY(AppLocalization::init());
    }

    void datesAndNumbersAreEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short date") << DateTimeUtils::format(sample, DateFormatType::shortDate)
                                    << QStringLiteral("December 15, 2026");
        QTest::newRow("month and year") << DateTimeUtils::format(sample, DateFormatType::monthYear)
                                        << QStringLiteral("December 2026");
        QTest::newRow("weekday") << DateTimeUtils::format(sample, DateFormatType::dayOfWeekShort)
                                 << QStringLiteral("Tue");
        QTest::newRow("12-hour time") << DateTimeUtils::format(sample, DateFormatType::time12hWithPeriod)
                                      << QStringLiteral("3:07") + QChar(0x00A0) + QStringLiteral("PM");
        QTest::newRow("weekdays, Sunday first")
            << DateTimeUtils::weekdaysShort().join(QLatin1Char(' ')) << QStringLiteral("Sun Mon Tue Wed Thu Fri Sat");
        QTest::newRow("number") << QLocale().toString(1234567.5, 'f', 1) << QStringLiteral("1,234,567.5");
    }
    void datesAndNumbersAreEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void datePickerReadsInEnglish()
    {
        AppCalenderDatePickerWidget card({}, [](std::optional<QList<QDate>>) {});
        card.grid()->showMonth(QDate(2026, 12, 1));
        QCOMPARE(card.title()->text(), QStringLiteral("December 2026"));
        QCOMPARE(card.grid()->accessibleName(), QStringLiteral("December 2026"));
        QCOMPARE(CalendarMonthGrid::accessibleDayName(QDate(2026, 12, 15)),
                 QStringLiteral("Tuesday, December 15, 2026"));
        QStringList weekdays;
        for (const AppLabel *label : card.findChildren<AppLabel *>()) {
            if (label != card.title())
                weekdays << label->text();
        }
        QVERIFY2(weekdays.contains(QStringLiteral("MON")) && weekdays.contains(QStringLiteral("SUN")),
                 qPrintable(weekdays.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestForeignSystemLocale)
#include "test_foreign_system_locale.moc"
