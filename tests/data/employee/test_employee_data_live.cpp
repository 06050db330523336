// The employee data chain as EmployeeDI registers it, against the development server: what a payload
// puts on the wire (read back from the server's request log), what comes back, and the refusal an
// employee account gets.
#include "support/signed_in_client.h"

#include "core/async/sync_await.h"
#include "core/errors/app_exception_types.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>

using namespace corvane;
using namespace corvane::test;

namespace {

// One signed-in client whose registry holds what EmployeeDI registers over its server provider.
struct Client : SignedInClient
{
    using SignedInClient::SignedInClient;

    // syncAwait rethrows what the use case throws, so a refusal by the server reaches the test as
    // its typed exception.
    domain::PaginationModel<domain::EmployeeStatus> employees(const domain::FetchEmployeesPayload &payload)
    {
        return syncAwait(registry.get<domain::FetchEmployeesUseCase>()->execute(payload));
    }
    domain::EmployeeStatusesFilters filters()
    {
        return syncAwait(registry.get<domain::FetchEmployeeStatusesFiltersUseCase>()->execute({}));
    }
};

// Keys of the id lists as they appear in the request's filter. "sessionStatuses" is checked
// separately, since it carries status numbers rather than ids.
const char *const idLists[] = {"departmentIds",  "divisionIds",   "unitIds",
                               "jobPositionIds", "workFormatIds", "officeIds"};

// Compares by character code, so upper case sorts before lower case: "Z" (90) precedes "a" (97).
// Equal neighbours pass, because the comparison is a strict "less than".
template<class T, class Text> bool sortedByText(const QList<T> &list, Text text)
{
    return std::is_sorted(list.begin(), list.end(), [&text](const T &a, const T &b) {
        return QString::compare(text(a), text(b), Qt::CaseSensitive) < 0;
    });
}

} // namespace

class TestEmployeeDataLive : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    // Declared after m_server, so both clients are destroyed before the server process they talk
    // to.
    std::unique_ptr<Client> m_admin;
    std::unique_ptr<Client> m_employee;

    // The filter of the one employee-list call made since the log was cleared.
    QJsonObject sentFilter()
    {
        // Entries for other endpoints are skipped, so unrelated calls in the log do no harm.
        QList<QJsonObject> inputs;
        for (const QJsonValue &entry : m_server.controlGet(QStringLiteral("requests")).toArray()) {
            if (entry[QStringLiteral("endpoint")].toString() == QLatin1String("employee.employeeStatuses"))
                inputs << entry[QStringLiteral("input")].toObject();
        }
        // With no call, or more than one, there is no single filter to report. The empty object
        // makes the caller's checks fail instead of letting them read the wrong call.
        if (inputs.size() != 1)
            return {};
        return inputs.first().value("filter").toObject();
    }

private slots:
    // The server start and both sign-ins happen once for the whole class. If this fails, Qt Test
    // runs none of the tests.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_admin = std::make_unique<Client>(m_server, DevServerProcess::adminEmail, QStringLiteral("EMPLOYEES-ADMIN"));
        m_employee =
            std::make_unique<Client>(m_server, DevServerProcess::employeeEmail, QStringLiteral("EMPLOYEES-EMPLOYEE"));
    }

    // Clears the request log before each test, which sentFilter() depends on: a list call left
    // from an earlier test would make two entries and an empty result.
    void init() { QCOMPARE(m_server.send("DELETE", QStringLiteral("/dev/requests"), {}).status, 200); }

    void nothingSelected_sendsEmptyListsAndNoDates()
    {
        const auto page = m_admin->employees(domain::FetchEmployeesPayload{});
        const QJsonObject filter = sentFilter();
        // Also proves that exactly one list call was logged.
        QVERIFY(!filter.isEmpty());
        for (const char *key : idLists) {
            // An unused list must be sent as an empty array; a missing key or null would fail
            // isArray().
            QVERIFY2(filter.value(QLatin1String(key)).isArray(), key);
            QVERIFY2(filter.value(QLatin1String(key)).toArray().isEmpty(), key);
        }
        QVERIFY(filter.value("sessionStatuses").isArray());
        QVERIFY(filter.value("sessionStatuses").toArray().isEmpty());
        // Passes both for a null date and for an absent key.
        QVERIFY(!filter.value("startDate").isString());
        QVERIFY(!filter.value("endDate").isString());

        QVERIFY(page.hasData());
        // In order: total count, page, total pages, rows per page. 60 employees at 20 a page make
        // 3 pages.
        QCOMPARE(page.paginationData, (domain::PaginationData{60, 1, 3, 20}));
        QCOMPARE(page.items.size(), 20);
    }

    void selections_goOutAsChosen()
    {
        domain::FetchEmployeesPayload payload;
        payload.page = 1;
        // Local midnight six days ago; the end date below is today's midnight.
        payload.startDate = QDateTime(QDate::currentDate().addDays(-6), QTime(0, 0));
        payload.endDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        payload.departmentIds = {1, 4};
        payload.officeIds = {2};
        payload.sessionStatuses = {domain::SecurityStatus::insecure, domain::SecurityStatus::undefined};
        const auto page = m_admin->employees(payload);

        const QJsonObject filter = sentFilter();
        QCOMPARE(filter.value("departmentIds").toArray(), (QJsonArray{1, 4}));
        QCOMPARE(filter.value("officeIds").toArray(), (QJsonArray{2}));
        // On the wire insecure is 1 and undefined is 2, in the order chosen.
        QCOMPARE(filter.value("sessionStatuses").toArray(), (QJsonArray{1, 2}));
        QCOMPARE(filter.value("unitIds").toArray(), QJsonArray{});
        // QDateTime equality compares the moment, not the text, so the request may state the time
        // in another zone than the local one used here.
        QCOMPARE(QDateTime::fromString(filter.value("startDate").toString(), Qt::ISODateWithMs), *payload.startDate);
        QCOMPARE(QDateTime::fromString(filter.value("endDate").toString(), Qt::ISODateWithMs), *payload.endDate);
        // Rows to check, and fewer than everyone: the choice was applied, not ignored.
        QVERIFY(!page.items.isEmpty());
        // 60 is the total with no filter, as checked in the test above.
        QVERIFY(page.paginationData.totalCount < 60);
        for (const domain::EmployeeStatus &e : page.items)
            QVERIFY(e.securityStatus.status != domain::SecurityStatus::secure);
    }

    void catalogues_comeBackSorted()
    {
        const domain::EmployeeStatusesFilters f = m_admin->filters();
        const auto name = [](const domain::OrgUnit &u) { return u.name; };
        // Generic, because it serves two item types: job positions and work formats.
        const auto translation = [](const auto &item) { return item.translation; };
        // The counts, like the names further down, come from the development server's seed data
        // and must change along with it.
        QCOMPARE(f.departments.size(), 5);
        QCOMPARE(f.divisions.size(), 5);
        QCOMPARE(f.units.size(), 5);
        QCOMPARE(f.jobPositions.size(), 9);
        QCOMPARE(f.workFormats.size(), 4);
        QCOMPARE(f.offices.size(), 5);
        QVERIFY(sortedByText(f.departments, name));
        QVERIFY(sortedByText(f.divisions, name));
        QVERIFY(sortedByText(f.units, name));
        QVERIFY(sortedByText(f.jobPositions, translation));
        QVERIFY(sortedByText(f.workFormats, translation));
        QVERIFY(sortedByText(f.offices, [](const domain::Office &o) { return o.address; }));
        // The seed's lower-case texts come last, which the server's own order does not do.
        QCOMPARE(f.departments.last().name, QStringLiteral("legal affairs"));
        QCOMPARE(f.offices.last().address, QStringLiteral("avenida da Liberdade 110, Lisbon"));
        QCOMPARE(f.sessionStatuses,
                 (QList<domain::SecurityStatus>{domain::SecurityStatus::secure, domain::SecurityStatus::insecure,
                                                domain::SecurityStatus::undefined}));
    }

    void employeeAccount_isRefused()
    {
        // The account signed in normally in initTestCase(), so it is these calls that are refused,
        // and with an exception rather than an empty page.
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException, m_employee->employees(domain::FetchEmployeesPayload{}));
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException, m_employee->filters());
    }
};

QTEST_GUILESS_MAIN(TestEmployeeDataLive)
#include "test_employee_data_live.moc"
