// The timer that turns a burst of page and filter changes into one load.
#include "features/paged_list/debounce_timer.h"

#include <QTest>

#include <memory>

using namespace corvane;

namespace {
constexpr int kDelayMs = 20;
} // namespace

class TestDebounceTimer : public QObject
{
    Q_OBJECT

private slots:
    // Each step is a label to start an action under, "cancel", or "wait" (long enough for a pending
    // action to run).
    void onlyTheLastStartedActionRuns_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("a burst yields its last") << QStringList{"a", "b", "c", "wait"} << QStringList{"c"};
        QTest::newRow("cancel drops what waits") << QStringList{"a", "cancel", "wait"} << QStringList{};
        QTest::newRow("a start after cancel runs") << QStringList{"a", "cancel", "b", "wait"} << QStringList{"b"};
        QTest::newRow("bursts apart each run") << QStringList{"a", "wait", "b", "c", "wait"} << QStringList{"a", "c"};
        QTest::newRow("cancel with nothing waiting") << QStringList{"cancel", "a", "wait"} << QStringList{"a"};
    }

    void onlyTheLastStartedActionRuns()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ran);
        DebounceTimer timer(kDelayMs);
        QStringList seen;
        for (const QString &step : steps) {
            if (step == QLatin1String("cancel")) {
                timer.cancel();
                QVERIFY(!timer.isPending());
            } else if (step == QLatin1String("wait")) {
                QTest::qWait(3 * kDelayMs);
                QTRY_VERIFY(!timer.isPending());
            } else {
                timer.start([&seen, step] { seen.append(step); });
                QVERIFY(timer.isPending());
            }
        }
        QCOMPARE(seen, ran);
    }

    // Typing in a filter keeps postponing the load: the wait starts over with every start, so nothing
    // runs while starts keep coming within the delay. (Long delay, so a busy machine cannot make a
    // still-waiting action look due.)
    void everyStartWaitsTheFullDelayAgain()
    {
        constexpr int delayMs = 2000;
        DebounceTimer timer(delayMs);
        QStringList seen;
        timer.start([&seen] { seen.append(QStringLiteral("a")); });
        QTest::qWait(delayMs * 7 / 10);
        timer.start([&seen] { seen.append(QStringLiteral("b")); });
        QTest::qWait(delayMs * 7 / 10); // past the first start's delay, short of the second's
        QCOMPARE(seen, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{QStringLiteral("b")}, 10000);
    }

    // A load that fails may schedule the next one from inside the action.
    void anActionMayStartTheNextOne()
    {
        DebounceTimer timer(kDelayMs);
        int runs = 0;
        std::function<void()> again = [&] {
            if (++runs < 3)
                timer.start(again);
        };
        timer.start(again);
        QTRY_COMPARE(runs, 3);
        QTest::qWait(3 * kDelayMs);
        QCOMPARE(runs, 3);
        QVERIFY(!timer.isPending());
    }

    // A screen closed during the wait: its pending load must not run against it.
    void destroyingTheTimerDropsWhatWaits()
    {
        bool ran = false;
        auto timer = std::make_unique<DebounceTimer>(kDelayMs);
        timer->start([&ran] { ran = true; });
        timer.reset();
        QTest::qWait(3 * kDelayMs);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestDebounceTimer)
#include "test_debounce_timer.moc"
