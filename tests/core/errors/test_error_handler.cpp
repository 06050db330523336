#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/error_handler.h"
#include "core/errors/format_error.h"
#include "core/errors/http_error.h"
#include "core/errors/post_login_layer_error_handler.h"
#include "core/errors/response_timeout_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/socket_error.h"
#include "platform/linux/connectivity_observer_linux.h"
#include "platform/platform_error.h"
#include "protocol/entities/authorization.h"
#include "protocol/entities/root.h"
#include "support/scripted_connectivity.h"

#include <QCoroTimer>
#include <QTest>

using namespace corvane;
using protocol::ServerException;
using protocol::ServerExceptionType;

namespace {

// A manager whose platform answers are scripted by the test.
using Connectivity = test::ScriptedConnectivityManager;

struct Case
{
    const char *name;
    std::function<std::exception_ptr()> error;
    bool online;
    QString expectedText;           // toString() of the result
    std::optional<QString> details; // exact details, when the row fixes them
    const std::type_info *type;
};

template<class E, class... A> std::function<std::exception_ptr()> raw(A... args)
{
    return [=] { return std::make_exception_ptr(E(args...)); };
}

std::exception_ptr serverError(ServerExceptionType type)
{
    return std::make_exception_ptr(ServerException(QStringLiteral("server says no"), type));
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> table = {
        {"AppException unchanged", raw<UnauthorizedException>(), true, "errors.unauthorized", std::nullopt,
         &typeid(UnauthorizedException)},
        {"plain AppException keeps its message",
         [] { return std::make_exception_ptr(AppException(QStringLiteral("m"))); }, true, "m", std::nullopt,
         &typeid(AppException)},
        {"platform error", raw<platform::PlatformError>(QStringLiteral("keyring locked")), true,
         "errors.platformException", QStringLiteral("keyring locked"), &typeid(AppPlatformException)},
        {"HTTP 401", raw<HttpError>(std::optional<int>(401), QStringLiteral("x")), true, "errors.unauthorized",
         std::nullopt, &typeid(UnauthorizedException)},
        {"HTTP 403", raw<HttpError>(std::optional<int>(403), QStringLiteral("x")), true, "errors.unauthorized",
         std::nullopt, &typeid(UnauthorizedException)},
        {"HTTP 500", raw<HttpError>(std::optional<int>(500), QStringLiteral("x")), true, "errors.internalError",
         std::nullopt, &typeid(InternalServerException)},
        {"HTTP 502", raw<HttpError>(std::optional<int>(502), QStringLiteral("x")), true, "errors.serverNotResponding",
         std::nullopt, &typeid(BadGatewayException)},
        {"HTTP 400", raw<HttpError>(std::optional<int>(400), QStringLiteral("Bad Request")), true,
         "errors.unknownException", QStringLiteral("HttpError: status 400, Bad Request"), &typeid(UnknownAppException)},
        {"HTTP no answer", raw<HttpError>(std::optional<int>(), QStringLiteral("Connection refused")), true,
         "errors.unknownException", QStringLiteral("HttpError: no response, Connection refused"),
         &typeid(UnknownAppException)},
        {"call 401", raw<ServerCallException>(QStringLiteral("<html/>"), 401), true, "errors.unauthorized",
         std::nullopt, &typeid(UnauthorizedException)},
        {"call 403", raw<ServerCallException>(QStringLiteral(""), 403), true, "errors.unauthorized", std::nullopt,
         &typeid(UnauthorizedException)},
        {"call 500", raw<ServerCallException>(QStringLiteral(""), 500), true, "errors.internalError", std::nullopt,
         &typeid(InternalServerException)},
        {"call 502", raw<ServerCallException>(QStringLiteral(""), 502), true, "errors.serverNotResponding",
         std::nullopt, &typeid(BadGatewayException)},
        {"call 404", raw<ServerCallException>(QStringLiteral(" gone \n"), 404), true, "errors.unknownException",
         QStringLiteral("ServerCallException: gone, statusCode = 404"), &typeid(UnknownAppException)},
        {"socket", raw<SocketError>(QStringLiteral("refused")), true, "errors.notAbleToConnectToServer", std::nullopt,
         &typeid(AppSocketException)},
        {"no answer in time", raw<ResponseTimeoutError>(QStringLiteral("devices.myDevices")), true,
         "errors.serverNotResponding", std::nullopt, &typeid(BadGatewayException)},
        {"userNoPermission", [] { return serverError(ServerExceptionType::userNoPermission); }, true,
         "errors.userNoPermissions", std::nullopt, &typeid(UserNoPermissionsException)},
        {"userNotFound", [] { return serverError(ServerExceptionType::userNotFound); }, true, "errors.userNotFound",
         std::nullopt, &typeid(UserNotFoundException)},
        {"deviceSessionNotCreated", [] { return serverError(ServerExceptionType::deviceSessionNotCreated); }, true,
         "errors.deviceSessionNotCreated", std::nullopt, &typeid(DeviceSessionNotCreatedException)},
        {"deviceSessionNotFound", [] { return serverError(ServerExceptionType::deviceSessionNotFound); }, true,
         "errors.deviceSessionNotFound", std::nullopt, &typeid(DeviceSessionNotFoundException)},
        {"internal", [] { return serverError(ServerExceptionType::internal); }, true, "errors.internalError",
         std::nullopt, &typeid(InternalServerException)},
        {"userAlreadyExists", [] { return serverError(ServerExceptionType::userAlreadyExists); }, true,
         "server says no", std::nullopt, &typeid(AppException)},
        {"userSessionNotFound", [] { return serverError(ServerExceptionType::userSessionNotFound); }, true,
         "server says no", std::nullopt, &typeid(AppException)},
        {"deviceNotFound", [] { return serverError(ServerExceptionType::deviceNotFound); }, true, "server says no",
         std::nullopt, &typeid(AppException)},
        {"AuthException",
         raw<protocol::AuthException>(QStringLiteral("bad token"), protocol::AuthExceptionType::tokenNotValid), true,
         "errors.unknownException", QStringLiteral("AuthException(message: bad token, errorType: 0)"),
         &typeid(UnknownAppException)},
        {"format error", raw<FormatError>(QStringLiteral("Expected an integer")), true, "errors.unknownException",
         QStringLiteral("Expected an integer"), &typeid(UnknownAppException)},
        {"not a std::exception", [] { return std::make_exception_ptr(42); }, true, "errors.unknownException",
         QStringLiteral("unknown failure"), &typeid(UnknownAppException)},
        {"offline: HTTP 500", raw<HttpError>(std::optional<int>(500), QStringLiteral("x")), false, "errors.noInternet",
         std::nullopt, &typeid(NoInternetException)},
        {"offline: platform error", raw<platform::PlatformError>(QStringLiteral("x")), false, "errors.noInternet",
         std::nullopt, &typeid(NoInternetException)},
        {"offline: AppException unchanged", raw<UnauthorizedException>(), false, "errors.unauthorized", std::nullopt,
         &typeid(UnauthorizedException)},
    };
    return table;
}

// A layer that records what it saw and raises it.
struct RecordingLayer : LayerErrorHandler
{
    QStringList *seen;
    QString name;
    RecordingLayer(QStringList *s, QString n)
        : seen(s)
        , name(std::move(n))
    {
    }
    [[noreturn]] void proceedError(const AppException &exception) override
    {
        seen->push_back(name + ':' + exception.toString());
        exception.raise();
    }
};
struct OtherLayer : RecordingLayer
{
    using RecordingLayer::RecordingLayer;
};

QCoro::Task<> countLater(int *counter)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    ++*counter;
}

} // namespace

class TestErrorHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void mapping()
    {
        QFETCH(int, row);
        const Case &c = cases()[row];
        Connectivity connectivity;
        ErrorHandler handler(connectivity.manager);
        connectivity.set(c.online ? ConnectivityKind::wifi : ConnectivityKind::none);
        try {
            handler.handleError(c.error());
        } catch (const AppException &e) {
            QCOMPARE(e.toString(), c.expectedText);
            QVERIFY2(typeid(e) == *c.type, typeid(e).name());
            if (c.details)
                QCOMPARE(e.details(), c.details);
            return;
        } catch (...) {
            QFAIL("handleError raised something that is not an AppException");
        }
        QFAIL("handleError returned");
    }

    void onlyTheLastLayerActs()
    {
        Connectivity connectivity;
        ErrorHandler handler(connectivity.manager);
        QStringList seen;
        handler.addLayerHandler(std::make_shared<RecordingLayer>(&seen, "first"));
        handler.addLayerHandler(std::make_shared<OtherLayer>(&seen, "second"));
        QVERIFY_THROWS_EXCEPTION(InternalServerException,
                                 handler.handleError(std::make_exception_ptr(HttpError(500, "x"))));
        QCOMPARE(seen, QStringList{"second:errors.internalError"});

        handler.removeLayerHandler<OtherLayer>();
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException,
                                 handler.handleError(std::make_exception_ptr(UnauthorizedException())));
        QCOMPARE(seen.last(), QStringLiteral("first:errors.unauthorized"));
        // Removing by type removes subclasses too: OtherLayer is a RecordingLayer.
        handler.addLayerHandler(std::make_shared<OtherLayer>(&seen, "again"));
        handler.removeLayerHandler<RecordingLayer>();
        QCOMPARE(handler.layerHandlerCount(), std::size_t(0));
    }

    void postLoginLayerStartsSignOutAndStillRaises()
    {
        Connectivity connectivity;
        ErrorHandler handler(connectivity.manager);
        int logOuts = 0, roleDrops = 0;
        handler.addLayerHandler(std::make_shared<PostLoginLayerErrorHandler>(
            [&logOuts] { return countLater(&logOuts); }, [&roleDrops] { return countLater(&roleDrops); }));
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException,
                                 handler.handleError(std::make_exception_ptr(ServerCallException("", 403))));
        QVERIFY_THROWS_EXCEPTION(UserNoPermissionsException,
                                 handler.handleError(std::make_exception_ptr(
                                     ServerException(QString(), ServerExceptionType::userNoPermission))));
        QVERIFY_THROWS_EXCEPTION(AppSocketException, handler.handleError(std::make_exception_ptr(SocketError("x"))));
        QTRY_COMPARE(logOuts, 1);
        QTRY_COMPARE(roleDrops, 1);
    }

    void connectivityStream()
    {
        Connectivity connectivity;
        connectivity.observer->kind = ConnectivityKind::none;
        // Listeners get the current kind at once and every change after it.
        QList<ConnectivityKind> seen;
        auto sub = connectivity.manager->onConnectivityChanged().subscribe([&](ConnectivityKind k) { seen << k; });
        QVERIFY(connectivity.manager->hasInternet()); // the manager was built while the kind was ethernet
        connectivity.set(ConnectivityKind::none);
        QVERIFY(!connectivity.manager->hasInternet());
        connectivity.set(ConnectivityKind::vpn);
        QVERIFY(connectivity.manager->hasInternet());
        QCOMPARE(seen,
                 (QList<ConnectivityKind>{ConnectivityKind::ethernet, ConnectivityKind::none, ConnectivityKind::vpn}));
    }

    void linuxDecision_data()
    {
        using platform::linux_impl::InterfaceSnapshot;
        QTest::addColumn<int>("row");
        QTest::newRow("nothing up") << 0;
        QTest::newRow("up without usable address") << 1;
        QTest::newRow("first usable interface") << 2;
        QTest::newRow("default route wins") << 3;
    }
    void linuxDecision()
    {
        using platform::linux_impl::InterfaceSnapshot;
        QFETCH(int, row);
        const InterfaceSnapshot down{"eth0", false, true, true, ConnectivityKind::ethernet};
        const InterfaceSnapshot linkLocalOnly{"eth1", true, false, false, ConnectivityKind::ethernet};
        const InterfaceSnapshot wifi{"wlan0", true, true, false, ConnectivityKind::wifi};
        const InterfaceSnapshot tunnel{"wg0", true, true, true, ConnectivityKind::vpn};
        const std::vector<std::vector<InterfaceSnapshot>> inputs = {
            {down}, {linkLocalOnly}, {down, linkLocalOnly, wifi}, {wifi, tunnel}};
        const ConnectivityKind expected[] = {ConnectivityKind::none, ConnectivityKind::none, ConnectivityKind::wifi,
                                             ConnectivityKind::vpn};
        QCOMPARE(platform::linux_impl::decideConnectivity(inputs[row]), expected[row]);
    }
};

QTEST_GUILESS_MAIN(TestErrorHandler)
#include "test_error_handler.moc"
