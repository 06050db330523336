// The application server's lists: paging numbers over several pages, date ranges, filters.
#include "support/dev_server_process.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace corvane::test;

namespace {

// Builds the paging arguments; page numbers start at 1. Without a filter the key is still sent, as
// JSON null, so the server sees an explicit "no filter" and not a missing field.
QJsonObject page(int page, int count, const QJsonValue &filter = QJsonValue::Null)
{
    return QJsonObject{{"page", page}, {"countPerPage", count}, {"filter", filter}};
}

// The neutral filter: every field is present, but null dates and empty lists restrict nothing.
// Tests start from this object and overwrite single keys with insert(), so a field they leave
// alone cannot narrow the result.
QJsonObject emptyFilter()
{
    return QJsonObject{
        {"startDate", QJsonValue::Null}, {"endDate", QJsonValue::Null}, {"departmentIds", QJsonArray{}},
        {"divisionIds", QJsonArray{}},   {"unitIds", QJsonArray{}},     {"jobPositionIds", QJsonArray{}},
        {"workFormatIds", QJsonArray{}}, {"officeIds", QJsonArray{}},   {"sessionStatuses", QJsonArray{}}};
}

} // namespace

// All tests share one server process and two sign-ins, which initTestCase() sets up before the
// first test runs. The tests then compare what the server says about a list (its paginationData)
// with what the pages really hold, and compare filtered lists with the same selection made here
// over the unfiltered list.
class TestDevserverLists : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    // Filled once by initTestCase(). The access member goes along with a call and decides whose
    // rights the call has.
    SignedIn m_admin;
    SignedIn m_employee;

    // Collects the full list by asking for page after page, 100 rows at a time. A call that fails
    // gives an empty object, which ends the loop with whatever was gathered so far, so callers see
    // a short list and no error.
    QJsonArray allEmployees(const QJsonObject &filter)
    {
        QJsonArray all;
        // The loop has no end condition because the page count is known only from an answer. With
        // 60 employees totalPages is 1 and the first pass returns; with 250 it would be 3, and
        // passes 1 to 3 would run.
        for (int p = 1;; ++p) {
            const QJsonObject answer =
                m_server.call("employee.employeeStatuses", page(p, 100, filter), m_admin.access).object();
            const QJsonArray items = answer.value("items").toArray();
            for (const QJsonValue &v : items)
                all.append(v);
            // A missing paginationData reads as 0 pages, so the comparison holds at once and the
            // loop cannot run forever. Using >= also covers an empty list that reports 0 pages.
            if (p >= answer.value("paginationData").toObject().value("totalPages").toInt())
                return all;
        }
    }

private slots:
    void initTestCase()
    {
        QString error;
        // When initTestCase() fails, Qt Test skips the test functions, so a server that does not
        // start is reported once, with its own error text.
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_admin = m_server.signIn(DevServerProcess::adminEmail, "ADMIN-TEST-PC");
        m_employee = m_server.signIn(DevServerProcess::employeeEmail, "EMPLOYEE-TEST-PC");
        // An empty access token means the sign-in failed. Stopping here keeps later tests from
        // failing on empty lists with no hint of the cause.
        QVERIFY(!m_admin.access.isEmpty());
        QVERIFY(!m_employee.access.isEmpty());
    }

    // Walks all pages of one device's sessions at 3 rows a page and checks that counts, order and
    // contents agree with the numbers given on page 1.
    void deviceSessions_pagesAreConsistent()
    {
        const QJsonArray devices =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_admin.access).json().toArray();
        // first() needs a non-empty list, so the admin must have at least one device. The device's
        // id is what the deviceSessionId argument below receives.
        const qint64 deviceId = devices.first().toObject().value("device").toObject().value("id").toInteger();
        auto fetch = [&](int p) {
            return m_server
                .call("devices.deviceSessions",
                      QJsonObject{{"deviceSessionId", deviceId},
                                  {"page", p},
                                  {"countPerPage", 3},
                                  {"startDate", QJsonValue::Null},
                                  {"endDate", QJsonValue::Null}},
                      m_admin.access)
                .object();
        };
        const QJsonObject first = fetch(1);
        const QJsonObject numbers = first.value("paginationData").toObject();
        const int total = numbers.value("totalCount").toInt();
        // Four sessions at 3 a page make at least two pages; with fewer, the loop below would
        // never cross a page border.
        QVERIFY(total >= 4);
        QCOMPARE(numbers.value("page").toInt(), 1);
        QCOMPARE(numbers.value("countPerPage").toInt(), 3);
        // Rounds up in integer arithmetic: 4 sessions give 6 / 3 = 2 pages, 6 give 8 / 3 = 2, and
        // 7 give 9 / 3 = 3.
        QCOMPARE(numbers.value("totalPages").toInt(), (total + 2) / 3);

        QSet<qint64> seen;
        // Sorts after any timestamp of a four-digit year below 9999, so the first session passes
        // the order check. Both variables live outside the page loop, so repeats and order are
        // also checked across page borders.
        QString previousStart = QStringLiteral("9999");
        for (int p = 1; p <= numbers.value("totalPages").toInt(); ++p) {
            const QJsonObject answer = fetch(p);
            QCOMPARE(answer.value("paginationData").toObject().value("page").toInt(), p);
            const QJsonArray items = answer.value("items").toArray();
            // Full pages hold 3 rows and the last one holds the rest: with 7 sessions, page 3 must
            // hold min(3, 7 - 6) = 1.
            QCOMPARE(items.size(), qMin(3, total - (p - 1) * 3));
            for (const QJsonValue &v : items) {
                const QJsonObject s = v.toObject();
                QVERIFY(!seen.contains(s.value("id").toInteger()));
                seen.insert(s.value("id").toInteger());
                // ISO timestamps written in one format and zone sort as text in time order, so no
                // parsing is needed. Equal start times are allowed.
                QVERIFY(s.value("createdAt").toString() <= previousStart); // newest first
                previousStart = s.value("createdAt").toString();
                // A session counts as open exactly when it has no closing time; the two fields
                // must not contradict each other.
                QCOMPARE(s.value("securityStatus").toObject().value("open").toBool(), s.value("closedAt").isNull());
            }
        }
        // Together with the check for repeats this shows that no session was skipped. The next
        // check asks for one page past the end, which must be empty and must not repeat the last
        // page.
        QCOMPARE(seen.size(), total);
        QVERIFY(fetch(numbers.value("totalPages").toInt() + 1).value("items").toArray().isEmpty());
    }

    void deviceSessions_dateRangeKeepsOverlappingSessions()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString start = now.addDays(-10).toString(Qt::ISODateWithMs);
        const QString end = now.addDays(-5).toString(Qt::ISODateWithMs);
        const QJsonArray devices =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_admin.access).json().toArray();
        // Each device is asked for up to 100 sessions on a single page, so the range is checked
        // without paging. A device with no session in the range passes.
        for (const QJsonValue &d : devices) {
            const qint64 deviceId = d.toObject().value("device").toObject().value("id").toInteger();
            const QJsonObject answer = m_server
                                           .call("devices.deviceSessions",
                                                 QJsonObject{{"deviceSessionId", deviceId},
                                                             {"page", 1},
                                                             {"countPerPage", 100},
                                                             {"startDate", start},
                                                             {"endDate", end}},
                                                 m_admin.access)
                                           .object();
            // The end date names the last day, which is included whole.
            const QDateTime endOfRange = now.addDays(-4);
            // The last day ends at most 24 hours after the given end time, so four days ago is a
            // bound that holds at any time of day. A session overlaps the range if it starts
            // before that bound and does not close before the start.
            for (const QJsonValue &v : answer.value("items").toArray()) {
                const QJsonObject s = v.toObject();
                QVERIFY(QDateTime::fromString(s.value("createdAt").toString(), Qt::ISODateWithMs) < endOfRange);
                // An open session reaches up to the present and so cannot end before the range;
                // only closed ones need this check. One millisecond of slack is left at the start
                // of the range.
                if (!s.value("closedAt").isNull())
                    QVERIFY(QDateTime::fromString(s.value("closedAt").toString(), Qt::ISODateWithMs) >=
                            now.addDays(-10).addMSecs(-1));
            }
        }
    }

    void userSessions_carryTheirDevices()
    {
        // The employee's own token yields the id; the admin's token then reads that employee's
        // sessions.
        const qint64 employeeId =
            m_server.call("employee.me", std::nullopt, m_employee.access).object().value("id").toInteger();
        const QJsonObject answer =
            m_server
                .call(
                    "devices.userSessions",
                    QJsonObject{{"userId", employeeId}, {"page", 2}, {"countPerPage", 5}, {"filter", QJsonValue::Null}},
                    m_admin.access)
                .object();
        const QJsonObject numbers = answer.value("paginationData").toObject();
        QCOMPARE(numbers.value("page").toInt(), 2);
        // More than 5 sessions at 5 a page are needed for page 2 to hold anything.
        QVERIFY(numbers.value("totalCount").toInt() > 5);
        const QJsonArray items = answer.value("items").toArray();
        QVERIFY(!items.isEmpty());
        // The device ids come from the employee's own view, so a session listed with another
        // user's device would be caught.
        QSet<qint64> ownDevices;
        for (const QJsonValue &d :
             m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_employee.access).json().toArray())
            ownDevices.insert(d.toObject().value("device").toObject().value("id").toInteger());
        for (const QJsonValue &v : items) {
            QVERIFY(v.toObject().value("userSession").toObject().contains("userDeviceSessionId"));
            QVERIFY(ownDevices.contains(v.toObject().value("device").toObject().value("id").toInteger()));
        }
    }

    void employeeStatuses_pagesCoverEveryEmployeeInAStableOrder()
    {
        const QJsonObject first = m_server.call("employee.employeeStatuses", page(1, 20), m_admin.access).object();
        const QJsonObject numbers = first.value("paginationData").toObject();
        QCOMPARE(numbers.value("totalCount").toInt(), 60);
        QCOMPARE(numbers.value("totalPages").toInt(), 3);
        QCOMPARE(numbers.value("countPerPage").toInt(), 20);
        // The same request must give an identical answer, including row order. Without a stable
        // order, rows could move between pages while a client reads them one by one.
        QCOMPARE(m_server.call("employee.employeeStatuses", page(1, 20), m_admin.access).object(), first);

        // Each page holds exactly 20 rows, so 60 different ids prove that the three pages neither
        // overlap nor leave anyone out. One repeated employee would leave 59.
        QSet<qint64> ids;
        for (int p = 1; p <= 3; ++p) {
            const QJsonArray items = m_server.call("employee.employeeStatuses", page(p, 20), m_admin.access)
                                         .object()
                                         .value("items")
                                         .toArray();
            QCOMPARE(items.size(), 20);
            for (const QJsonValue &v : items)
                ids.insert(v.toObject().value("user").toObject().value("id").toInteger());
        }
        QCOMPARE(ids.size(), 60);
        // An empty list means no filter on that field.
        QCOMPARE(m_server.call("employee.employeeStatuses", page(1, 20, emptyFilter()), m_admin.access)
                     .object()
                     .value("paginationData")
                     .toObject()
                     .value("totalCount")
                     .toInt(),
                 60);
    }

    void employeeStatuses_filtersCombine_data()
    {
        QTest::addColumn<QJsonObject>("filter");
        // Puts the given lists into a neutral filter, so each row below restricts just the fields
        // it names.
        auto with = [](std::initializer_list<QPair<const char *, QJsonArray>> lists) {
            QJsonObject f = emptyFilter();
            for (const auto &[key, values] : lists)
                f.insert(QLatin1String(key), values);
            return f;
        };
        QTest::newRow("one department") << with({{"departmentIds", {1}}});
        QTest::newRow("two offices") << with({{"officeIds", {1, 2}}});
        QTest::newRow("insecure only") << with({{"sessionStatuses", {1}}});
        QTest::newRow("department and secure") << with({{"departmentIds", {1, 2}}, {"sessionStatuses", {0}}});
        QTest::newRow("unit, division and format")
            << with({{"unitIds", {11, 12, 13}}, {"divisionIds", {6, 7, 8}}, {"workFormatIds", {1, 2}}});
        QTest::newRow("job positions") << with({{"jobPositionIds", {1, 2, 3}}});
        // Combines a status with dates from two days ago to one day ago, so that the list filters
        // are also tried on a limited period.
        QJsonObject dated = with({{"sessionStatuses", {2}}});
        dated.insert("startDate", QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODateWithMs));
        dated.insert("endDate", QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODateWithMs));
        QTest::newRow("undefined in a short range") << dated;
        QTest::newRow("nothing matches") << with({{"officeIds", {999}}});
    }

    // Checks each filter in both directions: every returned employee must satisfy it, and the
    // number returned must equal the number that satisfy it in the unfiltered list.
    void employeeStatuses_filtersCombine()
    {
        QFETCH(QJsonObject, filter);
        // An employee without the given object gets -1, which is in none of the test lists, so
        // that employee passes only when the field is not filtered.
        auto idOf = [](const QJsonObject &user, const char *key) {
            return user.value(QLatin1String(key)).toObject().value("id").toInteger(-1);
        };
        // Values in one list are alternatives, while different fields must all agree. With
        // departmentIds {1, 2} and sessionStatuses {0}, an employee of department 2 with status 1
        // is turned down.
        auto allows = [&](const char *listKey, qint64 value) {
            const QJsonArray list = filter.value(QLatin1String(listKey)).toArray();
            return list.isEmpty() || list.contains(QJsonValue(value));
        };
        const QJsonArray matches = allEmployees(filter);
        for (const QJsonValue &v : matches) {
            const QJsonObject user = v.toObject().value("user").toObject();
            QVERIFY(allows("departmentIds", idOf(user, "department")));
            QVERIFY(allows("divisionIds", idOf(user, "division")));
            QVERIFY(allows("unitIds", idOf(user, "unit")));
            QVERIFY(allows("jobPositionIds", idOf(user, "jobPosition")));
            QVERIFY(allows("workFormatIds", idOf(user, "workFormat")));
            QVERIFY(allows("officeIds", idOf(user, "office")));
            QVERIFY(
                allows("sessionStatuses", v.toObject().value("securityStatus").toObject().value("status").toInteger()));
        }
        // Filtering must not lose anyone: count the matches among all employees of the same range.
        QJsonObject unfiltered = emptyFilter();
        // The dates are carried over so that both lists describe the same period and differ only
        // by the list filters.
        unfiltered.insert("startDate", filter.value("startDate"));
        unfiltered.insert("endDate", filter.value("endDate"));
        int expected = 0;
        for (const QJsonValue &v : allEmployees(unfiltered)) {
            const QJsonObject user = v.toObject().value("user").toObject();
            // The chain of conditions yields true or false, which adds 1 or 0 to the count.
            expected +=
                allows("departmentIds", idOf(user, "department")) && allows("divisionIds", idOf(user, "division")) &&
                allows("unitIds", idOf(user, "unit")) && allows("jobPositionIds", idOf(user, "jobPosition")) &&
                allows("workFormatIds", idOf(user, "workFormat")) && allows("officeIds", idOf(user, "office")) &&
                allows("sessionStatuses", v.toObject().value("securityStatus").toObject().value("status").toInteger());
        }
        QCOMPARE(matches.size(), expected);
        // Asks again with 20 rows a page instead of 100: totalCount must count all matches, not
        // the rows of one page.
        const int total = m_server.call("employee.employeeStatuses", page(1, 20, filter), m_admin.access)
                              .object()
                              .value("paginationData")
                              .toObject()
                              .value("totalCount")
                              .toInt();
        QCOMPARE(total, expected);
    }

    // The sizes are those of the server's demo data and must be changed here along with it.
    void employeeStatusesFilters_offerEveryCatalogue()
    {
        const QJsonObject f = m_server.call("employee.employeeStatusesFilters", std::nullopt, m_admin.access).object();
        QCOMPARE(f.value("departments").toArray().size(), 5);
        QCOMPARE(f.value("divisions").toArray().size(), 5);
        QCOMPARE(f.value("units").toArray().size(), 5);
        QCOMPARE(f.value("offices").toArray().size(), 5);
        QCOMPARE(f.value("jobPositions").toArray().size(), 9);
        QCOMPARE(f.value("workFormats").toArray().size(), 4);
        // The extra parentheses are needed because the preprocessor would split the braced list at
        // its commas into several macro arguments.
        QCOMPARE(f.value("sessionStatuses").toArray(), (QJsonArray{0, 1, 2}));
        // Set once any department name starts with a lower-case letter; one such name is enough.
        // at(0) needs names that are not empty.
        bool lowerCaseStart = false;
        for (const QJsonValue &v : f.value("departments").toArray())
            lowerCaseStart |= v.toObject().value("name").toString().at(0).isLower();
        QVERIFY(lowerCaseStart);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDevserverLists)
#include "test_devserver_lists.moc"
