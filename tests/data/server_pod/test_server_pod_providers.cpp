// The client's own call layer (ServerPodAuthProvider, ServerPodProvider and the endpoint client's
// streaming connection) against the running development server.
#include "support/dev_server_process.h"
#include "support/signed_in_client.h"

#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/error_handler.h"
#include "data/device/device_provider_impl.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "platform/connectivity_observer.h"
#include "protocol/client/client.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/client/module_callers.h"
#include "support/scripted_connectivity.h"
#include "support/test_key.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

#include <ctime>

using namespace corvane;
using namespace corvane::test;

// Needed for the status column of the local-days test. It stands at global scope because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(corvane::domain::SecurityStatus)

namespace {

// One client of the server as the application builds it, for one user.
struct Client
{
    // Each Client owns its key, so the administrator and the employee can be signed in side by
    // side. The initialisers of key and errors run before the constructor body, which passes both
    // on.
    std::shared_ptr<TestKey> key = std::make_shared<TestKey>();
    std::shared_ptr<ErrorHandler> errors = std::make_shared<ErrorHandler>(
        std::make_shared<InternetConnectionManager>(std::make_unique<ScriptedConnectivity>()));
    // Both providers are built on this one, so a key set after signing in through auth is also
    // used by the calls of server.
    std::shared_ptr<ServerPodClientProvider> clientProvider;
    std::shared_ptr<ServerPodAuthProvider> auth;
    std::shared_ptr<ServerPodProvider> server;

    explicit Client(DevServerProcess &dev)
    {
        // Without the trailing "/": the provider adds it.
        clientProvider =
            std::make_shared<ServerPodClientProvider>(QStringLiteral("http://127.0.0.1:%1").arg(dev.port()), key);
        auth = std::make_shared<ServerPodAuthProvider>(clientProvider, errors);
        server = std::make_shared<ServerPodProvider>(clientProvider, errors);
    }

    // Signs in the user on a device with the given serial number. The key is stored only after the
    // login has succeeded, since syncAwait() throws otherwise and leaves the old key in place.
    // Signing in again on the same Client replaces the key for its later calls.
    protocol::UserRole signIn(DevServerProcess &dev, const QString &email, const QString &serial)
    {
        const protocol::LoginInput input = loginInput(dev, email, serial);
        const protocol::UserRole role = syncAwait(auth->login(input));
        key->key = input.access;
        return role;
    }
};

// Builds the request for one page of employees. The filter is taken by value, so filling its gaps
// leaves the caller's copy as it was.
protocol::EmployeeStatusesInput employeesPage(qint64 page, qint64 count,
                                              protocol::EmployeeStatusesFilterInput filter = {})
{
    protocol::EmployeeStatusesInput input;
    input.page = page;
    input.countPerPage = count;
    // The client always fills every list, empty when nothing is chosen.
    for (auto *list : {&filter.departmentIds, &filter.divisionIds, &filter.unitIds, &filter.jobPositionIds,
                       &filter.workFormatIds, &filter.officeIds}) {
        // The test is for an absent list, not an empty one: a list the caller has chosen stays,
        // and a missing one becomes present but empty.
        if (!*list)
            *list = QList<qint64>{};
    }
    // Handled apart from the loop because its elements are statuses and not ids.
    if (!filter.sessionStatuses)
        filter.sessionStatuses = QList<protocol::SecurityStatus>{};
    input.filter = filter;
    return input;
}

} // namespace

class TestServerPodProviders : public QObject
{
    Q_OBJECT

    DevServerProcess m_dev;
    // Held by pointer because a Client needs the server's port, which is known only after
    // initTestCase() has started the process.
    std::unique_ptr<Client> m_admin;
    std::unique_ptr<Client> m_employee;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_dev.start(&error), qPrintable(error));
        m_admin = std::make_unique<Client>(m_dev);
        m_employee = std::make_unique<Client>(m_dev);
        // The later tests use these two sign-ins, and some look the employee's device up by the
        // serial number given here. A failure here keeps the test functions from running.
        QCOMPARE(m_admin->signIn(m_dev, DevServerProcess::adminEmail, "PROVIDER-ADMIN"), protocol::UserRole::admin);
        QCOMPARE(m_employee->signIn(m_dev, DevServerProcess::employeeEmail, "PROVIDER-EMPLOYEE"),
                 protocol::UserRole::employee);
    }

    void me_and_myDevices()
    {
        const protocol::User user = syncAwait(m_employee->server->me());
        QCOMPARE(user.email, QString::fromLatin1(DevServerProcess::employeeEmail));
        QVERIFY(user.createdAt.isValid());

        const QList<protocol::UserDeviceStatus> devices =
            syncAwait(m_employee->server->myDevices(protocol::MyDevicesInput{}));
        // The count includes the device registered by the sign-in in initTestCase(). Qt Test runs
        // the functions in the order they are declared, and the local-days test registers more
        // devices for this employee, so it has to stay below this one.
        QCOMPARE(devices.size(), 4);
        const auto registered = std::find_if(devices.begin(), devices.end(), [](const protocol::UserDeviceStatus &d) {
            return d.device.serialNumber == QLatin1String("PROVIDER-EMPLOYEE");
        });
        QVERIFY(registered != devices.end());
        QCOMPARE(registered->device.system, protocol::OperatingSystem::linux_);
        // Expected before anything has been reported for this device; the streaming test, which
        // sends a status for it, comes later.
        QCOMPARE(registered->lastSessionSecurityStatus.status, protocol::SecurityStatus::undefined);
    }

    void deviceSessions_pageNumbers()
    {
        const QList<protocol::UserDeviceStatus> devices =
            syncAwait(m_admin->server->myDevices(protocol::MyDevicesInput{}));
        protocol::DeviceSessionsInput input;
        input.deviceSessionId = devices.first().device.id;
        input.page = 1;
        input.countPerPage = 2;
        const auto first = syncAwait(m_admin->server->deviceSessions(input));
        const qint64 total = first.paginationData.totalCount;
        // At least four sessions at two per page make two pages or more, so the last page
        // requested below is not the first one again.
        QVERIFY(total >= 4);
        // Integer division rounding up: 5 sessions give 6 / 2 = 3 pages, and 4 sessions give 5 / 2
        // = 2.
        QCOMPARE(first.paginationData.totalPages, (total + 1) / 2);
        QCOMPARE(first.items.size(), 2);
        input.page = first.paginationData.totalPages;
        const auto last = syncAwait(m_admin->server->deviceSessions(input));
        QCOMPARE(last.paginationData.page, first.paginationData.totalPages);
        // An odd total leaves one session for the last page, an even one fills it: 5 sessions are
        // split 2, 2, 1.
        QCOMPARE(last.items.size(), total % 2 == 0 ? 2 : 1);
        // Sessions run from newest to oldest across pages, so the last one of the last page can't
        // be younger than the first one of the first page.
        QVERIFY(last.items.last().createdAt <= first.items.first().createdAt);
    }

    void userSessions_withDateFilter()
    {
        // The employee's id is read with the employee's key, but the sessions are requested as the
        // administrator, because an employee is refused that call.
        const protocol::User employee = syncAwait(m_employee->server->me());
        protocol::UserSessionsInput input;
        input.userId = employee.id;
        input.page = 1;
        input.countPerPage = 20;
        const auto all = syncAwait(m_admin->server->userSessions(input));
        input.filter = protocol::UserSessionsFilterInput{QDateTime::currentDateTimeUtc().addDays(-7),
                                                         QDateTime::currentDateTimeUtc()};
        const auto lastWeek = syncAwait(m_admin->server->userSessions(input));
        QVERIFY(lastWeek.paginationData.totalCount <= all.paginationData.totalCount);
        for (const auto &item : lastWeek.items) {
            // A session without a closing time is still open and counts as part of the period, so
            // only closed ones are held against its start.
            QVERIFY(!item.userSession.closedAt ||
                    *item.userSession.closedAt >= QDateTime::currentDateTimeUtc().addDays(-7));
            QVERIFY(!item.device.serialNumber.isEmpty());
        }
    }

    void employeesStatuses_pagesAndFilters()
    {
        const auto filters = syncAwait(m_admin->server->employeeStatusesFilters());
        QCOMPARE(filters.sessionStatuses.size(), 3);
        QVERIFY(!filters.departments.isEmpty() && !filters.offices.isEmpty());

        qint64 seen = 0;
        // Starts at 1 so that the first page is requested at all; each answer then sets the real
        // limit. With 60 employees at 25 per page the loop reads 25, 25 and 10.
        qint64 pages = 1;
        for (qint64 page = 1; page <= pages; ++page) {
            const auto result = syncAwait(m_admin->server->employeesStatuses(employeesPage(page, 25)));
            QCOMPARE(result.paginationData.page, page);
            QCOMPARE(result.paginationData.countPerPage, 25);
            pages = result.paginationData.totalPages;
            seen += result.items.size();
        }
        QCOMPARE(pages, 3);
        QCOMPARE(seen, 60);

        protocol::EmployeeStatusesFilterInput filter;
        // The department and the status are combined: the loop below expects both to hold for each
        // employee returned.
        filter.departmentIds = QList<qint64>{filters.departments.first().id};
        filter.sessionStatuses = QList<protocol::SecurityStatus>{protocol::SecurityStatus::insecure};
        const auto filtered = syncAwait(m_admin->server->employeesStatuses(employeesPage(1, 100, filter)));
        // A page of 100 has room for the 60 employees there are, so the filtered result fits on
        // one page and its total must equal the number of items.
        QCOMPARE(filtered.paginationData.totalCount, filtered.items.size());
        for (const auto &item : filtered.items) {
            QCOMPARE(item.user.department->id, filters.departments.first().id);
            QCOMPARE(item.securityStatus.status, protocol::SecurityStatus::insecure);
        }
    }

    void administratorsCalls_failForAnEmployee()
    {
        // The employee's key is valid here. The refusal is about the role, hence
        // UserNoPermissionsException and not the UnauthorizedException of the next test.
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException, syncAwait(m_employee->server->employeeStatusesFilters()));
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException,
                                 syncAwait(m_employee->server->employeesStatuses(employeesPage(1, 20))));
        protocol::UserSessionsInput input;
        input.userId = 1;
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException, syncAwait(m_employee->server->userSessions(input)));
    }

    void calls_withoutOrWithABadKey_areUnauthorized()
    {
        // A new Client starts without signing in, so its first call carries no token. The second
        // uses the same object with a token the server can't accept, and both must end in the same
        // exception.
        Client anonymous(m_dev);
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(anonymous.server->me()));
        anonymous.key->key = QStringLiteral("not-a-token");
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(anonymous.server->me()));
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException,
                                 syncAwait(anonymous.server->myDevices(protocol::MyDevicesInput{})));
    }

    void streaming_pingPongAndPushes()
    {
        protocol::Client &client = m_employee->clientProvider->client();
        // Declared before the subscription, so it is destroyed after it: the listener holds a
        // reference to this list and must not outlive it.
        QList<protocol::DeviceConnectionStatus> pushes;
        // Listening starts before the channel is opened, because the server pushes a first status
        // as soon as the connection stands. A listener added later could miss it.
        const Subscription subscription =
            client.modules().device.deviceStatus.listen([&](const protocol::ProtocolObject &o) {
                // The cast gives null for an object of another type, and such messages are passed
                // over.
                if (const auto *status = o.as<protocol::DeviceConnectionStatus>())
                    pushes.append(*status);
            });
        syncAwait(client.openStreamingChannel());
        QTRY_COMPARE(client.streamingStatus(), protocol::StreamingStatus::connected); // the answer to "ping"
        QTRY_COMPARE(pushes.size(), 1);
        QCOMPARE(pushes.first().ip, QStringLiteral("185.23.104.17"));
        QVERIFY(pushes.first().isSecure);

        // The device is found by the serial number of the sign-in. The id stays 0 if it is
        // missing, and the control call below is then the first to show it.
        qint64 deviceId = 0;
        for (const auto &d : syncAwait(m_employee->server->myDevices(protocol::MyDevicesInput{}))) {
            if (d.device.serialNumber == QLatin1String("PROVIDER-EMPLOYEE"))
                deviceId = d.device.id;
        }
        // Reports a new address for the device from the server's side. The client makes no
        // request, so the second entry can only arrive as a push over the open channel.
        QCOMPARE(m_dev.control("status", QJsonObject{{"deviceId", deviceId}, {"ip", "78.46.12.200"}}).status, 200);
        QTRY_COMPARE(pushes.size(), 2);
        QCOMPARE(pushes.last().ip, QStringLiteral("78.46.12.200"));
        QVERIFY(!pushes.last().isSecure);
        QCOMPARE(pushes.last().location->city.name, QStringLiteral("Istanbul"));

        // The server drops the connection, so the client has to notice the loss by itself and
        // change its status.
        m_dev.control("sockets/close");
        QTRY_COMPARE(client.streamingStatus(), protocol::StreamingStatus::disconnected);
    }

    void refreshAndLogout()
    {
        // Gets a token pair separate from the one the administrator signed in with. Read from the
        // inside out: a Google access token is exchanged for tokens, and the refresh token among
        // them is then traded at the token endpoint for the pair used below.
        const QJsonObject renewed =
            m_dev
                .postForm("/auth/realms/orlenta-group/protocol/openid-connect/token",
                          {{"client_id", "orlenta-group-mobile"},
                           {"grant_type", "refresh_token"},
                           {"refresh_token", m_dev.exchange(m_dev.googleAccessToken(DevServerProcess::adminEmail))
                                                 .value("refresh_token")
                                                 .toString()},
                           {"client_secret", m_dev.clientSecret()}})
                .object();
        protocol::RefreshTokenInput input;
        input.access = renewed.value("access_token").toString();
        input.refresh = renewed.value("refresh_token").toString();
        // Only the returned role is checked. The key of m_admin is not replaced, so the logout
        // that follows is sent with the token from the sign-in.
        QCOMPARE(syncAwait(m_admin->auth->refreshToken(input)), protocol::UserRole::admin);
        // The administrator is logged out from here on. Tests that need the administrator's rights
        // have to be declared above this one.
        syncAwait(m_admin->auth->logout());
    }

    // A device's status covers the computer's own last seven days: from local midnight six days
    // before today by this computer's clock. A session that ended an hour inside that start counts,
    // one that ended an hour before it does not; an offset sent with the wrong sign or unit moves
    // the start by hours and turns one of the two.
    void myDevices_statusCountsTheComputersLocalDays_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("endsAfterStartMinutes");
        QTest::addColumn<domain::SecurityStatus>("expected");
        // Tokyo is nine hours ahead of UTC and Bogota five hours behind, so both signs of the
        // offset are covered. Neither zone currently uses daylight saving time, which keeps the
        // seven local days at 24 hours each.
        for (const char *zone : {"Asia/Tokyo", "America/Bogota"}) {
            QTest::addRow("%s, ended inside", zone) << QByteArray(zone) << 60 << domain::SecurityStatus::secure;
            QTest::addRow("%s, ended before", zone) << QByteArray(zone) << -60 << domain::SecurityStatus::undefined;
        }
    }
    void myDevices_statusCountsTheComputersLocalDays()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, endsAfterStartMinutes);
        QFETCH(domain::SecurityStatus, expected);
        // Read before the change, so the guard below can put back what was there.
        const QByteArray savedZone = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library keeps the zone it has read; without this call the new value of TZ might
        // not take effect for local times in this process.
        tzset();
        // A failed check returns from the function early. The guard restores the zone on that path
        // too, so the next row doesn't start in the wrong one.
        const auto restoreZone = qScopeGuard([&] {
            // A null value means that TZ was not set, which is different from set but empty, so in
            // that case the variable is removed.
            savedZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", savedZone);
            tzset();
        });

        // The row's name makes the serial number unique, so each row works on a device of its own
        // and a session added for one row can't decide the status in another.
        const QString serial = QStringLiteral("LOCAL-DAYS-") + QString::fromLatin1(QTest::currentDataTag());
        m_employee->signIn(m_dev, DevServerProcess::employeeEmail, serial);
        DeviceProviderImpl devices(m_employee->server);
        // Returns an iterator into the list it is given. The lists are therefore kept in named
        // variables, since a temporary would be gone before the iterator is used.
        auto find = [&](const QList<domain::DeviceStatus> &list) {
            return std::find_if(list.begin(), list.end(),
                                [&](const domain::DeviceStatus &d) { return d.device.serialNumber == serial; });
        };
        const QList<domain::DeviceStatus> before = syncAwait(devices.fetchMyDevices());
        QVERIFY(find(before) != before.end());

        // Worked out here from the zone's own calendar, not from the offset the client sends.
        const QDateTime localNow = QDateTime::currentDateTime();
        // Six days back plus today make seven local days: on 10 March the window opens on 4 March
        // at 00:00 local time.
        const QDateTime windowStart(localNow.date().addDays(-6), QTime(0, 0), Qt::LocalTime);
        // The end is given in milliseconds: 60 minutes put it 3,600,000 ms after the start of the
        // window, and -60 the same distance before it.
        const qint64 end = windowStart.toMSecsSinceEpoch() + qint64(endsAfterStartMinutes) * 60 * 1000;
        // The session lasts one hour. In the "inside" rows it begins exactly at the start of the
        // window and ends an hour later; in the "before" rows it begins two hours ahead of the
        // window and ends an hour ahead of it.
        const HttpResult added =
            m_dev.control(QStringLiteral("sessions"), QJsonObject{{"deviceId", find(before)->device.id},
                                                                  {"createdAt", end - 3600 * 1000},
                                                                  {"closedAt", end},
                                                                  {"isSecure", true}});
        QCOMPARE(added.status, 200);

        // Fetched again because the first list was read before the session existed. That session
        // is the only one the test adds to the device, so the status now shows whether it was
        // counted.
        const QList<domain::DeviceStatus> after = syncAwait(devices.fetchMyDevices());
        QVERIFY(find(after) != after.end());
        QCOMPARE(find(after)->securityStatus, expected);
    }
};

QTEST_GUILESS_MAIN(TestServerPodProviders)
#include "test_server_pod_providers.moc"
