// What the device screens stand on: the mappers from the server's records (order, local times,
// systems and places this client does not know) and the paged-list state that every change rebuilds.
#include "core/localization/app_localization.h"
#include "data/mappers/device_sessions_mapper.h"
#include "data/mappers/device_status_mapper.h"
#include "features/device_history/device_history_state.h"
#include "features/paged_list/list_table_cells.h"
#include "protocol/entities/devices.h"

#include <QTest>

using namespace corvane;

// These types travel through QVariant as test data columns, so they must be known to the meta-type
// system before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(protocol::OperatingSystem)
Q_DECLARE_METATYPE(domain::OperatingSystem)
Q_DECLARE_METATYPE(protocol::SecurityStatus)
Q_DECLARE_METATYPE(std::optional<protocol::Location>)

namespace {

// Fixed in UTC so that the conversion to local time can be checked. Late in the evening the local
// date may differ too: at UTC+2 this is 00:30 on 3 March.
const QDateTime kOpened(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC);

// Without closedAt the session is still open. The insecure status and the address are fixed here
// because later tests read them back.
protocol::UserSession session(qint64 id, std::optional<QDateTime> closedAt)
{
    protocol::UserSession s;
    s.id = id;
    s.userDeviceSessionId = 7;
    s.securityStatus.status = protocol::SecurityStatus::insecure;
    s.securityStatus.ip = QStringLiteral("78.46.12.200");
    s.createdAt = kOpened;
    s.closedAt = closedAt;
    return s;
}

// The numbers contradict each other, page 3 of 2, so a mapper that corrected or recomputed them
// would be noticed.
protocol::DeviceSessionsPaginationModel page(QList<protocol::UserSession> items)
{
    protocol::DeviceSessionsPaginationModel p;
    p.paginationData = {.page = 3, .totalPages = 2, .totalCount = 40, .countPerPage = 20};
    p.items = std::move(items);
    return p;
}

protocol::UserDeviceStatus deviceStatus(protocol::OperatingSystem system, protocol::SecurityStatus status)
{
    protocol::UserDeviceStatus d;
    d.device.id = 11;
    d.device.system = system;
    d.device.addedAt = kOpened;
    d.device.lastUpdated = kOpened.addDays(1);
    d.securityStatus = status;
    return d;
}

// Null strings mark the parts of a place that the server did not supply.
std::optional<protocol::Location> place(const QString &country, const QString &code, const QString &city)
{
    return protocol::Location{1, protocol::Country{2, country, code}, protocol::City{3, city, 2}};
}

} // namespace

class TestDeviceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyPageKeepsTheServersNumbers()
    {
        const auto model = DeviceSessionsMapper::fromPaginationEntity(page({}));
        QVERIFY(!model.hasData());
        // The domain type lists total count first, then page, total pages and rows per page: the
        // same 40, 3, 2 and 20 as sent. Nothing is clamped because the page is empty.
        QCOMPARE(model.paginationData, (domain::PaginationData{40, 3, 2, 20}));
        QVERIFY(model.timestamp.has_value());
    }

    void sessionsKeepServerOrderInLocalTime()
    {
        // Ids 2 then 1: sorting by id would swap them.
        const auto model = DeviceSessionsMapper::fromPaginationEntity(
            page({session(2, std::nullopt), session(1, kOpened.addSecs(90))}));
        QCOMPARE(model.items.size(), 2);
        const domain::DeviceSession &open = model.items.at(0);
        const domain::DeviceSession &closed = model.items.at(1);
        QCOMPARE(open.id, 2);
        QVERIFY(!open.closedAt);
        // Equality of QDateTime compares only the moment, so a time left in UTC would pass the
        // next line. The time spec needs its own check.
        QCOMPARE(open.createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(open.createdAt, kOpened);
        QVERIFY(closed.closedAt);
        QCOMPARE(closed.closedAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(*closed.closedAt, kOpened.addSecs(90));
        QVERIFY(closed.isInsecure());
    }

    void systems_data()
    {
        QTest::addColumn<protocol::OperatingSystem>("server");
        QTest::addColumn<domain::OperatingSystem>("expected");
        using P = protocol::OperatingSystem;
        using D = domain::OperatingSystem;
        QTest::newRow("macos") << P::macos << D::macos;
        QTest::newRow("windows") << P::windows << D::windows;
        QTest::newRow("linux") << P::linux_ << D::linux_;
        QTest::newRow("ios") << P::ios << D::ios;
        QTest::newRow("android") << P::android << D::android;
        QTest::newRow("web") << P::web << D::web;
        QTest::newRow("unknown") << P::unknown << D::unknown;
        // A number without an enumerator, as a newer server might send, must become unknown rather
        // than be cast into an invalid domain value.
        QTest::newRow("beyond the known values") << P(42) << D::unknown;
    }
    void systems()
    {
        QFETCH(protocol::OperatingSystem, server);
        QFETCH(domain::OperatingSystem, expected);
        const auto mapped = DeviceStatusMapper::fromEntity(deviceStatus(server, protocol::SecurityStatus::secure));
        QCOMPARE(mapped.device.system, expected);
        QCOMPARE(mapped.device.addedDate.timeSpec(), Qt::LocalTime);
    }

    void locations_data()
    {
        QTest::addColumn<std::optional<protocol::Location>>("server");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("empty");
        QTest::newRow("none") << std::optional<protocol::Location>() << QString() << true;
        // With no city the text is just "Poland", without a trailing comma.
        QTest::newRow("country only, no code")
            << place(QStringLiteral("Poland"), {}, {}) << QStringLiteral("Poland") << false;
        QTest::newRow("country and city")
            << place(QStringLiteral("Poland"), QStringLiteral("PL"), QStringLiteral("Warsaw"))
            << QStringLiteral("Poland, Warsaw") << false;
    }
    void locations()
    {
        QFETCH(std::optional<protocol::Location>, server);
        QFETCH(QString, shown);
        QFETCH(bool, empty);
        protocol::UserSession s = session(1, std::nullopt);
        s.securityStatus.location = server;
        const domain::Location location = DeviceSessionsMapper::fromEntity(s).securityStatus.location;
        // A missing location maps to a default-constructed one, which is how the rest of the
        // client can tell that there is none.
        QCOMPARE(location == domain::Location{}, empty);
        QCOMPARE(domain::stringify(location), shown);
    }

    void nowInsecure_data()
    {
        QTest::addColumn<protocol::SecurityStatus>("status");
        QTest::addColumn<bool>("insecure");
        QTest::newRow("secure") << protocol::SecurityStatus::secure << false;
        QTest::newRow("insecure") << protocol::SecurityStatus::insecure << true;
        // Undefined is not counted as insecure; only a definite insecure status is.
        QTest::newRow("undefined") << protocol::SecurityStatus::undefined << false;
    }
    void nowInsecure()
    {
        QFETCH(protocol::SecurityStatus, status);
        QFETCH(bool, insecure);
        QCOMPARE(
            DeviceStatusMapper::fromEntity(deviceStatus(protocol::OperatingSystem::windows, status)).isNowInsecure(),
            insecure);
    }

    void samePageMappedTwiceIsANewValue()
    {
        const auto entity = page({session(1, std::nullopt)});
        // Both models come from the same entity, so only something added by the mapping, such as
        // its timestamp, can set them apart. A reload with identical rows therefore still counts
        // as a change.
        QVERIFY(DeviceSessionsMapper::fromPaginationEntity(entity) !=
                DeviceSessionsMapper::fromPaginationEntity(entity));
        // empty() carries nothing that varies between calls, so two empty models are equal.
        QCOMPARE(domain::PaginationModel<domain::DeviceSession>::empty(),
                 domain::PaginationModel<domain::DeviceSession>::empty());
    }

    void sessionCells_data()
    {
        QTest::addColumn<qint64>("lastedMs");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("flag");
        // A negative duration marks an open session, which has no total.
        QTest::newRow("open") << qint64(-1) << "PL"
                              << "" << true;
        // 900 ms holds no whole second, so the total stays empty although the session is closed.
        // An empty country code gives no flag.
        QTest::newRow("under a second") << qint64(900) << ""
                                        << "" << false;
        // 25 h 2 min 5 s is 90,125,000 ms; the hours run past 24 instead of turning into days. The
        // lower-case "de" still finds its flag.
        QTest::newRow("over a day") << qint64((25 * 3600 + 2 * 60 + 5) * 1000) << "de"
                                    << "25 h 2 min 5 s" << true;
        // 61,000 ms is 1 min 1 s, with the zero hours left out. An unmatched code drops only the
        // picture; the country name is still shown.
        QTest::newRow("a code without a flag") << qint64(61000) << "zz"
                                               << "1 min 1 s" << false;
    }
    void sessionCells()
    {
        QFETCH(qint64, lastedMs);
        QFETCH(QString, code);
        QFETCH(QString, total);
        QFETCH(bool, flag);
        AppLocalization::init();
        domain::DeviceSession s = DeviceSessionsMapper::fromEntity(session(1, std::nullopt));
        // Open rows keep the empty closedAt that session() was given.
        if (lastedMs >= 0)
            s.closedAt = s.createdAt.addMSecs(lastedMs);
        s.securityStatus.location.country = QStringLiteral("Somewhere");
        s.securityStatus.location.countryCode = code;
        const QList<ui::AppTableCell> cells = ListTableCells::session(s);
        QCOMPARE(cells.size(), 5);
        QCOMPARE(cells.at(0).spokenText(), QStringLiteral("78.46.12.200"));
        QCOMPARE(bool(cells.at(1).picture), flag);
        QCOMPARE(cells.at(1).spokenText(), QStringLiteral("Somewhere"));
        // Cell 3 is blank only while the session is open. The 900 ms row fills it even though its
        // total in cell 4 is blank.
        QCOMPARE(cells.at(3).spokenText().isEmpty(), lastedMs < 0);
        QCOMPARE(cells.at(4).spokenText(), total);
    }

    void aCopyNeverCarriesAFlagOver()
    {
        DeviceHistoryState state;
        state.deviceSessionId = 5;
        // Only the fields named here change. They have to follow the declaration order of the
        // change type, as designated initialisers require.
        state = state.copyWith({.model = DeviceSessionsMapper::fromPaginationEntity(page({session(1, std::nullopt)})),
                                .filterDates = QList<QDateTime>{QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                                .hasError = true,
                                .page = 4});
        const auto model = state.paginationModelState.model;

        // Names one flag as true, which switches off hasError although hasError is not mentioned.
        // Model, page, dates and session id carry over, so a new load starts without the old error
        // but with the old rows.
        const DeviceHistoryState next = state.copyWith({.isNextLoading = true});
        QVERIFY(!next.paginationModelState.hasError);
        QVERIFY(next.paginationModelState.isNextLoading);
        QCOMPARE(next.paginationModelState.model, model);
        QCOMPARE(next.paginationConfigState.page, 4);
        QCOMPARE(next.paginationConfigState.countPerPage, 20);
        QCOMPARE(next.deviceSessionId, 5);
        // A single chosen date serves as both start and end of the range.
        QCOMPARE(next.startDate(), next.endDate());
        // An empty list is a value of its own and clears the dates, whereas leaving the field out
        // keeps them.
        QVERIFY(!next.copyWith({.filterDates = QList<QDateTime>{}}).startDate());
    }

    void aChangeNamingNoFlagKeepsThem()
    {
        DeviceHistoryState state;
        state = state.copyWith({.hasError = true});
        const QList<QDateTime> days{QDateTime(QDate(2026, 3, 1), QTime(0, 0))};
        const DeviceHistoryState dated = state.copyWith({.filterDates = days});
        QVERIFY(dated.paginationModelState.hasError);
        QCOMPARE(dated.filterDates, days);
        // Step by step: the error is set, then naming isInitialLoading clears it, then a change of
        // page alone keeps the loading flag and leaves the error off.
        const DeviceHistoryState loading = state.copyWith({.isInitialLoading = true}).copyWith({.page = 2});
        QVERIFY(loading.paginationModelState.isInitialLoading);
        QVERIFY(!loading.paginationModelState.hasError);
        QCOMPARE(loading.paginationConfigState.page, 2);
        // Naming a flag false clears only that one.
        QVERIFY(!dated.copyWith({.hasError = false}).paginationModelState.hasError);
    }
};

// Unlike the guiless main of the other tests, this one can create a GUI application; the cells
// built above carry pictures.
QTEST_MAIN(TestDeviceData)
#include "test_device_data.moc"
