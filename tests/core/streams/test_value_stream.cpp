/*
 * Checks a stream that remembers its latest value and replays it to each new listener, and
 * combineLatest, which derives a stream from several inputs. Delivery is synchronous: results are
 * compared right after add() or subscribe(), with no event loop in between. Listening lasts as
 * long as the returned Subscription does, so the tests hold it in a variable and end it by
 * cancelling it or letting it go out of scope.
 */
#include "core/streams/value_stream.h"

#include <QTest>

using namespace corvane;

class TestValueStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaysLatestValueToNewListener()
    {
        ValueStream<int> stream;
        stream.add(1);
        stream.add(2);
        QList<int> seen;
        auto sub = stream.subscribe([&](int v) { seen << v; });
        QCOMPARE(seen, QList<int>({2}));
        stream.add(3);
        QCOMPARE(seen, QList<int>({2, 3}));
    }

    void emptyStreamReplaysNothing()
    {
        ValueStream<QString> stream;
        int calls = 0;
        auto sub = stream.subscribe([&](const QString &) { ++calls; });
        QCOMPARE(calls, 0);
    }

    void cancelledSubscriptionHearsNothing()
    {
        // Starting with a value means that subscribing alone makes one call, the replay of 0.
        ValueStream<int> stream(0);
        int calls = 0;
        {
            auto sub = stream.subscribe([&](int) { ++calls; });
        }
        stream.add(1);
        QCOMPARE(calls, 1); // only the replay
        QCOMPARE(stream.listenerCount(), std::size_t(0));
    }

    void listenerMayCancelAnotherDuringEmission()
    {
        ValueStream<int> stream;
        // Declared ahead of the first listener, whose lambda refers to it. Listeners are called in
        // order of subscription, so the first one cancels the second before its turn within the
        // same emission.
        Subscription second;
        int secondCalls = 0;
        auto first = stream.subscribe([&](int) { second.cancel(); });
        second = stream.subscribe([&](int) { ++secondCalls; });
        stream.add(1);
        QCOMPARE(secondCalls, 0);
    }

    void firstListenerHookRunsOncePerListeningPeriod()
    {
        ValueStream<int> stream;
        int starts = 0;
        // The hook fires when the listener count leaves zero: `a` triggers it, `b` does not, and
        // `c` triggers it again after both have cancelled.
        stream.setOnFirstListener([&] { ++starts; });
        auto a = stream.subscribe([](int) {});
        auto b = stream.subscribe([](int) {});
        QCOMPARE(starts, 1);
        a.cancel();
        b.cancel();
        auto c = stream.subscribe([](int) {});
        QCOMPARE(starts, 2);
    }

    void combineLatestWaitsForEveryInput()
    {
        ValueStream<int> a;
        ValueStream<QString> b;
        ValueStream<bool> c;
        auto combined = combineLatest(
            [](int x, const QString &y, bool z) {
                // The two-argument arg() fills %2 and %3 in one pass, so a percent marker inside y
                // would not be replaced by the third text.
                return QStringLiteral("%1%2%3").arg(x).arg(y, z ? QStringLiteral("true") : QStringLiteral("false"));
            },
            a, b, c);
        QStringList seen;
        auto sub = combined.subscribe([&](const QString &v) { seen << v; });
        a.add(1);
        b.add(QStringLiteral("x"));
        QVERIFY(seen.isEmpty());
        c.add(true);
        QCOMPARE(seen, QStringList({QStringLiteral("1xtrue")}));
        a.add(2);
        QCOMPARE(seen.last(), QStringLiteral("2xtrue"));
        QCOMPARE(seen.size(), 2);
    }

    void combineLatestReplaysToLateListener()
    {
        ValueStream<int> a(1);
        ValueStream<int> b(2);
        auto sum = combineLatest([](int x, int y) { return x + y; }, a, b);
        int seen = 0;
        auto sub = sum.subscribe([&](int v) { seen = v; });
        QCOMPARE(seen, 3);
    }

    void droppedCombinationStopsListeningToInputs()
    {
        ValueStream<int> a(1);
        ValueStream<int> b(2);
        {
            auto sum = combineLatest([](int x, int y) { return x + y; }, a, b);
            QCOMPARE(a.listenerCount(), std::size_t(1));
        }
        QCOMPARE(a.listenerCount(), std::size_t(0));
        a.add(5); // must not touch the dropped output
    }

    void combinationReadThroughItsSubscriptionLivesUntilCancelled()
    {
        ValueStream<int> a(1);
        ValueStream<int> b(2);
        QList<int> sums;
        // The combined stream is a temporary that ends with this statement, so the subscription
        // has to keep it working. The replay gives 1 + 2 = 3, and a.add(5) then gives 5 + 2 = 7.
        Subscription reading =
            combineLatest([](int x, int y) { return x + y; }, a, b).subscribe([&](int sum) { sums << sum; });
        a.add(5);
        QCOMPARE(sums, QList<int>({3, 7}));
        reading.cancel();
        QCOMPARE(a.listenerCount(), std::size_t(0));
        // A combination still listening would append 5 + 9 = 14 here.
        b.add(9);
        QCOMPARE(sums, QList<int>({3, 7}));
    }
};

QTEST_GUILESS_MAIN(TestValueStream)
#include "test_value_stream.moc"
