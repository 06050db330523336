// Long-running check of the signed-in connection stack against the development server: many
// server-side drops and reconnections, many pushed statuses, then an idle stretch while connected.
// Prints the resident memory before and after the load, the CPU time spent idle (the connection
// stack alone, then with the General screen visible on it), and ends with
//   soak rss_growth_kb=G idle_cpu_ms=C ui_idle_cpu_ms=U
#include "core/localization/app_localization.h"
#include "data/connection/connection_repository_impl.h"
#include "data/notifications/app_local_notification.h"
#include "data/notifications/local_notification_repository.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "features/general/general_bloc.h"
#include "features/general/general_screen.h"
#include "support/connection_fixture.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

class CountedNotifications : public LocalNotificationRepository
{
public:
    int shown = 0;
    QCoro::Task<> init() override { co_return; }
    void showNotification(const AppLocalNotification &) override { ++shown; }
};

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

long cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// One signed-in stack: provider and repository over the shared client, as a sign-in builds them.
struct Stack
{
    std::shared_ptr<ServerPodWebSocketProvider> provider;
    std::shared_ptr<ConnectionRepositoryImpl> repository;
    std::optional<domain::DeviceConnectionData> latest;
    quint64 records = 0;
    // Latched: on a busy machine the whole retry (25 ms here) may pass between two looks.
    bool sawWaiting = false;
    Subscription reading;

    Stack(test::ConnectionWorld &world, const std::shared_ptr<LocalNotificationRepository> &notifications,
          std::chrono::milliseconds tick)
        : provider(world.provider(tick))
        , repository(std::make_shared<ConnectionRepositoryImpl>(provider, world.connectivity, notifications))
    {
        reading = repository->observeConnectionData().subscribe([this](const domain::DeviceConnectionDataEvent &e) {
            ++records;
            if (e.data)
                latest = e.data;
            if (isWaiting())
                sawWaiting = true;
        });
    }
    ~Stack() { provider->dispose(); }

    bool shows(const QString &ip) const { return latest && latest->connectionData && latest->connectionData->ip == ip; }
    bool isWaiting() const
    {
        return latest && latest->serverConnectionStatus == domain::ServerConnectionStatus::waitingToRetry;
    }
};

bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // progress shows while it runs
    AppLocalization::init();
    const int cycles = envInt("SOAK_CYCLES", 1000);
    const int pushes = envInt("SOAK_PUSHES", 10000);
    const int idleSeconds = envInt("SOAK_IDLE_SECONDS", 60);

    // The development server, one signed-in device, and the connectivity held steady.
    test::ConnectionWorld world;
    QString error;
    if (!world.start(&error)) {
        std::fprintf(stderr, "soak: %s\n", qPrintable(error));
        return 1;
    }
    auto notifications = std::make_shared<CountedNotifications>();
    const auto push = [&](int i) {
        const QString ip = QStringLiteral("95.%1.%2.%3").arg(100 + i / 62500).arg(i / 250 % 250).arg(i % 250);
        world.setStatus(world.deviceId, ip, i % 2 == 0);
        return ip;
    };

    long rssBefore = 0;
    long rssAfter = 0;
    {
        // A shortened retry period, so a thousand drops take a minute, not hours.
        Stack stack(world, notifications, 5ms);
        const auto dropAndReconnect = [&](int i) {
            const QString ip = push(1'000'000 + i); // what the next connection is told first
            stack.sawWaiting = false;
            world.server.control(QStringLiteral("sockets/close"));
            return waitUntil([&] { return stack.sawWaiting; }) && waitUntil([&] { return stack.shows(ip); });
        };
        const auto pushAndSee = [&](int i) {
            const QString ip = push(i);
            return waitUntil([&] { return stack.shows(ip); });
        };
        if (!waitUntil([&] { return stack.latest && stack.latest->connectionData; })) {
            std::fprintf(stderr, "soak: the first connection did not come up\n");
            return 1;
        }
        // Warm up (first allocations of every path), then measure.
        for (int i = 0; i < 20; ++i) {
            if (!dropAndReconnect(i) || !pushAndSee(i)) {
                std::fprintf(stderr, "soak: warm-up step %d failed\n", i);
                return 1;
            }
        }
        rssBefore = rssKb();
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; i < cycles; ++i) {
            if (!dropAndReconnect(100 + i)) {
                std::fprintf(stderr, "soak: drop-and-reconnect cycle %d did not come back\n", i);
                return 1;
            }
        }
        std::printf("%d drop-and-reconnect cycles in %.1f s\n", cycles, elapsed.elapsed() / 1000.0);
        elapsed.restart();
        for (int i = 0; i < pushes; ++i) {
            if (!pushAndSee(100 + i)) {
                std::fprintf(stderr, "soak: push %d did not arrive\n", i);
                return 1;
            }
        }
        std::printf("%d pushes in %.1f s (%d notifications, %llu records)\n", pushes, elapsed.elapsed() / 1000.0,
                    notifications->shown, static_cast<unsigned long long>(stack.records));
        QTest::qWait(200);
        rssAfter = rssKb();
    }
    std::printf("client rss before=%ld kB after=%ld kB\n", rssBefore, rssAfter);

    // Idle while connected, with the product's timing: one tick a second and nothing else.
    Stack idle(world, notifications, StreamingRetryTiming{}.tick);
    if (!waitUntil([&] { return idle.latest && idle.latest->connectionData; })) {
        std::fprintf(stderr, "soak: the idle connection did not come up\n");
        return 1;
    }
    // A plain event loop: QTest::qWait would wake up every 10 ms by itself.
    const auto idleFor = [](int seconds) {
        const long cpuStart = cpuMs();
        QEventLoop idling;
        QTimer::singleShot(std::chrono::seconds(seconds), &idling, &QEventLoop::quit);
        idling.exec();
        return cpuMs() - cpuStart;
    };
    const long idleCpu = idleFor(idleSeconds);
    std::printf("client cpu over %d s idle-connected: %ld ms\n", idleSeconds, idleCpu);

    // The same, with the General screen showing the secure status: nothing may animate or tick on
    // screen while nothing changes.
    ui::AppTheme::apply(app);
    auto general = GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(idle.repository));
    GeneralScreen screen(general);
    screen.resize(1054, 680);
    screen.show();
    if (!waitUntil([&] { return screen.content() != nullptr; })) {
        std::fprintf(stderr, "soak: the General screen showed no status\n");
        return 1;
    }
    const long uiIdleCpu = idleFor(idleSeconds);
    std::printf("client cpu over %d s idle-connected with the General screen: %ld ms\n", idleSeconds, uiIdleCpu);
    general->close();
    std::printf("soak rss_growth_kb=%ld idle_cpu_ms=%ld ui_idle_cpu_ms=%ld\n", rssAfter - rssBefore, idleCpu,
                uiIdleCpu);
    return 0;
}
