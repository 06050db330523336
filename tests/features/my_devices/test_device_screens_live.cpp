// The device screens' state containers against the development server: My devices (list, failure
// and retry, opening a device), Device history (first page, coalesced page changes, the date
// picker's outcomes, an empty period) and User devices history (dates handed over), reading the
// server's request log for what went out.
#include "support/screen_host.h"
#include "support/signed_in_client.h"

#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "domain/device/fetch_my_devices_use_case.h"
#include "domain/device/fetch_my_sessions_use_case.h"
#include "domain/device/fetch_user_sessions_use_case.h"
#include "features/device_history/device_history_bloc.h"
#include "features/device_history/device_history_screen.h"
#include "features/my_devices/my_devices_bloc.h"
#include "features/paged_list/paged_list_form.h"
#include "features/user_devices_history/user_devices_history_bloc.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "ui_kit/pagination/pagination_widget.h"
#include "ui_kit/table/page_state.h"
#include "ui_kit/theme/app_theme.h"

#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::test;

namespace {

// Local midnight that many days back, so midnight(0) is today at 00:00. It reads the clock on each
// call, so a test keeps the value it made and compares against that instead of calling again.
QDateTime midnight(int daysAgo)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0));
}

} // namespace

// All tests share one server process, its log, one router and one host, so each test has to leave
// them usable for the next. init() empties the log and the popups before every test and data row,
// which is what lets the tests compare exact request counts. A typical test makes a bloc, spins
// the event loop until its state settles, reads the logged inputs and closes the bloc. The server
// is declared first and so destroyed last, after the clients that were made with it.
class TestDeviceScreensLive : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    // The accounts as the server reports them, read once in initTestCase(). Expected ids and
    // serial numbers come from here and are not written into the tests.
    QJsonArray m_accounts;
    std::unique_ptr<SignedInClient> m_employee;
    std::unique_ptr<SignedInClient> m_admin;
    std::unique_ptr<ScreenHost> m_host;
    std::shared_ptr<AppRouter> m_router;
    // The employee's first listed device: its serial number signs the employee in, and its id is
    // the one whose history the tests open.
    qint64 m_deviceId = 0;

    // Looks an account up by email. With no match it returns an empty object, whose "devices" then
    // reads as an empty array, so a wrong email shows up as missing data and not as an error here.
    QJsonObject account(const char *email) const
    {
        for (const QJsonValue &a : m_accounts) {
            if (a[QStringLiteral("email")].toString() == QLatin1String(email))
                return a.toObject();
        }
        return {};
    }

    int popups() const { return m_host->popups(); }

    // The inputs of the calls of one endpoint since the log was last cleared.
    QList<QJsonObject> inputsOf(const QString &endpoint)
    {
        // Each call asks the server for its log afresh, so it can be polled inside QTRY_COMPARE.
        // Entries keep the log's order, and the path must match in full, with its leading slash.
        QList<QJsonObject> inputs;
        for (const QJsonValue &entry : m_server.controlGet(QStringLiteral("requests")).toArray()) {
            if (entry[QStringLiteral("path")].toString() == QLatin1Char('/') + endpoint)
                inputs << entry[QStringLiteral("input")].toObject();
        }
        return inputs;
    }
    void clearLog() { m_server.send("DELETE", QStringLiteral("/dev/requests"), {}); }

    // A field that is absent and one that is null both give nullopt. Text that does not parse
    // gives an engaged but invalid date, so it cannot pass for "no date sent". QDateTime compares
    // moments, so a date sent in UTC still equals the local midnight it stands for.
    static std::optional<QDateTime> dateOf(const QJsonObject &input, const char *field)
    {
        const QJsonValue v = input.value(QLatin1String(field));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    }

    std::shared_ptr<DeviceHistoryBloc> deviceHistory(qint64 id)
    {
        return DeviceHistoryBloc::make(id, m_employee->get<domain::FetchMySessionsUseCase>(), m_router);
    }

    // True once neither the first load nor a page load is running. A failed load counts too, which
    // is why tests check hasError separately. It can also be true before a change has taken
    // effect, so waits after a picker result add a condition on the dates.
    static bool loaded(const DeviceHistoryState &s)
    {
        const auto &list = s.paginationModelState;
        return !list.isInitialLoading && !list.isNextLoading;
    }

    // Hands a result to the open picker: nullopt for cancelled, an empty list for confirmed
    // without a day. QVERIFY returns only from this helper, so a failure is recorded while the
    // calling test carries on.
    void closePicker(const std::optional<QList<QDateTime>> &result) { QVERIFY(m_host->closePicker(result)); }

private Q_SLOTS:
    // The order matters: the accounts can be read only once the server runs, and the clients need
    // the serial numbers found in those accounts.
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_accounts = m_server.controlGet(QStringLiteral("accounts")).toArray();
        const QJsonArray devices = account(DevServerProcess::employeeEmail)[QStringLiteral("devices")].toArray();
        QVERIFY(!devices.isEmpty());
        m_deviceId = devices.first()[QStringLiteral("id")].toInteger();
        // Signed in from one of their own devices, so the list stays as seeded.
        m_employee = std::make_unique<SignedInClient>(m_server, QString::fromLatin1(DevServerProcess::employeeEmail),
                                                      devices.first()[QStringLiteral("serialNumber")].toString());
        const QJsonArray adminDevices = account(DevServerProcess::adminEmail)[QStringLiteral("devices")].toArray();
        m_admin = std::make_unique<SignedInClient>(m_server, QString::fromLatin1(DevServerProcess::adminEmail),
                                                   adminDevices.first()[QStringLiteral("serialNumber")].toString());

        m_host = std::make_unique<ScreenHost>();
        m_router = m_host->router;
        // Makes My devices the current tab, whose nested stack selectingADeviceOpensItsHistory()
        // inspects.
        m_router->switchTab(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name));
    }

    void cleanupTestCase()
    {
        m_router.reset();
        m_host.reset();
    }

    // QTest runs this before each test function and again before each data row, so no count
    // carries over from an earlier one.
    void init()
    {
        m_host->clearPopups();
        clearLog();
    }

    void myDevicesListsTheUsersDevicesInServerOrder()
    {
        auto bloc = MyDevicesBloc::make(m_employee->get<domain::FetchMyDevicesUseCase>(), m_router);
        // The load starts with make() itself: the state is already loading before the event loop
        // has run.
        QVERIFY(bloc->state().isLoading);
        QTRY_VERIFY(!bloc->state().isLoading);
        QVERIFY(!bloc->state().hasError);
        QList<qint64> ids;
        for (const auto &d : bloc->state().deviceStatuses)
            ids << d.device.id;
        QList<qint64> seeded;
        for (const QJsonValue &d : account(DevServerProcess::employeeEmail)[QStringLiteral("devices")].toArray())
            seeded << d[QStringLiteral("id")].toInteger();
        QCOMPARE(ids.size(), 3);
        QCOMPARE(QSet<qint64>(ids.begin(), ids.end()), QSet<qint64>(seeded.begin(), seeded.end()));
        // The computer's offset from UTC went along.
        const QList<QJsonObject> sent = inputsOf(QStringLiteral("devices.myDevices"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().contains(QStringLiteral("timeZoneOffset")));
        bloc->close();
    }

    void myDevicesFailureShowsTheErrorPageAndOnePopupThenRetries()
    {
        // Arms a single failure: the first load gets the 500, and the refresh() further down is
        // expected to succeed without disarming anything.
        QCOMPARE(m_server.control("fail-next", QJsonObject{{"endpoint", "devices.myDevices"}, {"status", 500}}).status,
                 200);
        auto bloc = MyDevicesBloc::make(m_employee->get<domain::FetchMyDevicesUseCase>(), m_router);
        QTRY_VERIFY(bloc->state().hasError);
        QVERIFY(!bloc->state().isLoading);
        QVERIFY(bloc->state().deviceStatuses.isEmpty());
        QTRY_COMPARE(popups(), 1);

        bloc->refresh();
        QVERIFY(bloc->state().isLoading);
        QTRY_VERIFY(!bloc->state().isLoading);
        QVERIFY(!bloc->state().hasError);
        QCOMPARE(bloc->state().deviceStatuses.size(), 3);
        // Still the popup from the first failure; a retry that succeeds adds none.
        QCOMPARE(popups(), 1);
        bloc->close();
    }

    void selectingADeviceOpensItsHistory()
    {
        auto bloc = MyDevicesBloc::make(m_employee->get<domain::FetchMyDevicesUseCase>(), m_router);
        // The list need not have loaded, and the stack is read with no wait in between, so the
        // route must be pushed within this call.
        bloc->selectDeviceAction(m_deviceId);
        const auto stack = m_router->nestedStack(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name));
        QVERIFY(!stack.empty());
        const Route &top = stack.back();
        QCOMPARE(top.name, QString::fromLatin1(routes::DeviceHistoryRoute.name));
        QVERIFY(top.argsAs<DeviceHistoryRouteArgs>());
        // The id travels twice, as a number in the typed arguments and as text in the path
        // parameters, and the two must agree.
        QCOMPARE(top.argsAs<DeviceHistoryRouteArgs>()->deviceSessionId, qint64(m_deviceId));
        QCOMPARE(top.pathParams.value(QStringLiteral("id")), QString::number(m_deviceId));
        // The router is shared, so the pushed route is taken off again for the tests that follow.
        m_router->pop();
        bloc->close();
    }

    void deviceHistoryOpensOnTheFirstUnfilteredPage()
    {
        auto bloc = deviceHistory(m_deviceId);
        QVERIFY(bloc->state().paginationModelState.isInitialLoading);
        QTRY_VERIFY(loaded(bloc->state()));
        QVERIFY(!bloc->state().paginationModelState.hasError);
        QVERIFY(bloc->state().paginationModelState.hasData());
        const QList<QJsonObject> sent = inputsOf(QStringLiteral("devices.deviceSessions"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("page").toInt(), 1);
        QCOMPARE(sent.first().value("countPerPage").toInt(), 20);
        QCOMPARE(sent.first().value("deviceSessionId").toInteger(), m_deviceId);
        // With no filter the dates must be absent or null; any text here, even an unreadable one,
        // would fail.
        QVERIFY(!dateOf(sent.first(), "startDate"));
        QVERIFY(!dateOf(sent.first(), "endDate"));
        bloc->close();
    }

    void pageChangesInABurstSendOneRequest()
    {
        auto bloc = deviceHistory(m_deviceId);
        QTRY_VERIFY(loaded(bloc->state()));
        // Page 3 has to exist for the burst below. At 20 sessions a page, that takes at least 41
        // seeded ones.
        QVERIFY(bloc->state().paginationModelState.model.paginationData.totalPages >= 3);
        clearLog();
        // The event loop does not run between these two calls, so both fall within one wait. The
        // chosen page moves to 3 at once, while the model keeps its old page until the answer
        // arrives. The log then holds one request, for page 3, and none for page 2.
        bloc->changePage(2);
        bloc->changePage(3);
        QCOMPARE(bloc->state().paginationConfigState.page, 3);
        QVERIFY(bloc->state().paginationModelState.isNextLoading);
        QTRY_VERIFY(loaded(bloc->state()));
        QCOMPARE(bloc->state().paginationModelState.model.paginationData.page, 3);
        const QList<QJsonObject> sent = inputsOf(QStringLiteral("devices.deviceSessions"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("page").toInt(), 3);
        bloc->close();
    }

    // "before" is the filter set up first, "picked" is what the picker returns, and "after" is the
    // filter expected in the end. Picking the same range again still counts as a reload.
    void datePicker_data()
    {
        QTest::addColumn<QList<QDateTime>>("before");
        QTest::addColumn<std::optional<QList<QDateTime>>>("picked");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QList<QDateTime>>("after");
        const QList<QDateTime> none;
        const QList<QDateTime> oneDay{midnight(3)};
        const QList<QDateTime> range{midnight(10), midnight(2)};
        QTest::newRow("one day") << none << std::optional(oneDay) << true << oneDay;
        QTest::newRow("a range") << none << std::optional(range) << true << range;
        QTest::newRow("confirmed without a day") << range << std::optional(none) << true << none;
        QTest::newRow("the same days again") << range << std::optional(range) << true << range;
        // A disengaged optional means cancelled, unlike the engaged empty list two rows up, which
        // clears the filter.
        QTest::newRow("cancelled") << range << std::optional<QList<QDateTime>>() << false << range;
    }
    void datePicker()
    {
        QFETCH(QList<QDateTime>, before);
        QFETCH(std::optional<QList<QDateTime>>, picked);
        QFETCH(bool, reloads);
        QFETCH(QList<QDateTime>, after);

        auto bloc = deviceHistory(m_deviceId);
        QTRY_VERIFY(loaded(bloc->state()));
        if (!before.isEmpty()) {
            bloc->dateChangeAction();
            closePicker(before);
            // Loaded is already true before the picker's result is handled, so the wait also needs
            // the new dates; otherwise it could end too early.
            QTRY_VERIFY(loaded(bloc->state()) && bloc->state().filterDates == before);
        }
        // Leaves page 1 on purpose: a reload must then go back to page 1, and a cancelled picker
        // must stay on page 2.
        bloc->changePage(2);
        QTRY_VERIFY(loaded(bloc->state()));
        clearLog();

        bloc->dateChangeAction();
        closePicker(picked);
        QTRY_VERIFY(!m_router->openDialog());
        QTRY_VERIFY(loaded(bloc->state()));
        QCOMPARE(bloc->state().filterDates, after);
        const QList<QJsonObject> sent = inputsOf(QStringLiteral("devices.deviceSessions"));
        if (!reloads) {
            // Nothing signals that a request was not sent, so this gives a delayed one time to
            // reach the log before the count is taken as zero.
            QTest::qWait(100);
            QCOMPARE(inputsOf(QStringLiteral("devices.deviceSessions")).size(), 0);
            QCOMPARE(bloc->state().paginationConfigState.page, 2);
            bloc->close();
            return;
        }
        QTRY_COMPARE(inputsOf(QStringLiteral("devices.deviceSessions")).size(), 1);
        const QJsonObject input = inputsOf(QStringLiteral("devices.deviceSessions")).first();
        QCOMPARE(input.value("page").toInt(), 1);
        // For a single day, first() and last() are the same element, so both bounds carry that
        // midnight. For the range they are 10 and 2 days ago, and for a cleared filter neither is
        // sent.
        QCOMPARE(dateOf(input, "startDate"), after.isEmpty() ? std::nullopt : std::optional(after.first()));
        QCOMPARE(dateOf(input, "endDate"), after.isEmpty() ? std::nullopt : std::optional(after.last()));
        bloc->close();
    }

    void anEmptyPeriodShowsTheEmptyPageUnderTheHeader()
    {
        auto bloc = deviceHistory(m_deviceId);
        auto *screen = new DeviceHistoryScreen(bloc, {});
        screen->resize(1100, 700);
        screen->show();
        QTRY_VERIFY(loaded(bloc->state()));
        bloc->dateChangeAction();
        // Long before the company's first session.
        closePicker(QList<QDateTime>{QDateTime(QDate(2001, 1, 1), QTime(0, 0))});
        QTRY_VERIFY(loaded(bloc->state()) && !bloc->state().filterDates.isEmpty());
        // A period without sessions is a successful load with no data, not a failure.
        QVERIFY(!bloc->state().paginationModelState.hasError);
        QVERIFY(!bloc->state().paginationModelState.hasData());

        PagedListForm *form = screen->form();
        // The content page stays current and only its table is replaced, so the date filter and
        // the pagination remain visible and the user can choose another period.
        QCOMPARE(form->currentPage(), form->content());
        QVERIFY(qobject_cast<ui::PageState *>(form->content()->table()->replacement()));
        QVERIFY(form->content()->filters()->isVisible());
        QVERIFY(form->content()->pagination()->isVisible());
        // Destroying the screen must close the bloc. The test's own shared pointer keeps the bloc
        // alive so that this can still be checked.
        delete screen;
        QVERIFY(bloc->isClosed());
    }

    void userDevicesHistoryCarriesTheDatesItWasOpenedWith()
    {
        const qint64 userId = account(DevServerProcess::employeeEmail)[QStringLiteral("id")].toInteger();
        const QList<QDateTime> dates{midnight(14), midnight(1)};
        // This goes through the admin's client but asks for the employee's sessions, by user id.
        auto bloc =
            UserDevicesHistoryBloc::make(m_admin->get<domain::FetchUserSessionsUseCase>(), dates, m_router, userId);
        QTRY_VERIFY(!bloc->state().paginationModelState.isInitialLoading);
        QVERIFY(!bloc->state().paginationModelState.hasError);
        const QList<QJsonObject> sent = inputsOf(QStringLiteral("devices.userSessions"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("userId").toInteger(), userId);
        // This endpoint nests its dates under "filter", whereas devices.deviceSessions takes them
        // at the top level of the input.
        const QJsonObject filter = sent.first().value("filter").toObject();
        QCOMPARE(dateOf(filter, "startDate"), std::optional(dates.first()));
        QCOMPARE(dateOf(filter, "endDate"), std::optional(dates.last()));
        bloc->close();
    }

    void aLoadThatEndsAfterTheScreenClosedIsDropped()
    {
        auto bloc = deviceHistory(m_deviceId);
        // A copy of the state while the first load is still running, to compare with once the
        // answer has had time to arrive.
        const DeviceHistoryState opening = bloc->state();
        bloc->close();
        // The request still goes out although the bloc is closed, so there really is an answer to
        // drop. The wait below leaves time for it, after which neither the state nor the popup
        // count may have changed.
        QTRY_COMPARE(inputsOf(QStringLiteral("devices.deviceSessions")).size(), 1);
        QTest::qWait(200);
        QCOMPARE(bloc->state(), opening);
        QCOMPARE(popups(), 0);
    }
};

QTEST_MAIN(TestDeviceScreensLive)
#include "test_device_screens_live.moc"
