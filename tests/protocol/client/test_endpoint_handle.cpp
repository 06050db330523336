// The endpoint's own holding and listener rules, fed directly (the frames that carry the pushes are
// the streaming test's business).
#include "protocol/client/client.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/client/module_callers.h"
#include "support/test_key.h"

#include <QTest>

using namespace corvane;
using namespace corvane::protocol;

namespace {
ProtocolObject number(int value)
{
    return ProtocolObject(value, QStringLiteral("int"));
}

QList<int> numbers(const QList<ProtocolObject> &objects)
{
    QList<int> out;
    for (const ProtocolObject &o : objects)
        out << (o.as<int>() ? *o.as<int>() : -1);
    return out;
}
} // namespace

class TestEndpointHandle : public QObject
{
    Q_OBJECT

    std::unique_ptr<Client> m_client;

    EndpointHandle &handle() { return m_client->modules().loca.uniqueCity; }

private Q_SLOTS:
    void init()
    {
        m_client = std::make_unique<Client>(QStringLiteral("http://127.0.0.1:9/"), std::make_shared<test::TestKey>());
    }
    void cleanup() { m_client.reset(); }

    // Whatever was pushed while nobody listened, a late listener gets the latest push alone, then
    // every push as it comes.
    void lateListenerGetsOnlyTheLatest_data()
    {
        QTest::addColumn<int>("pushedBefore");
        QTest::addColumn<QList<int>>("heard");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("three") << 3 << QList<int>{3};
        QTest::newRow("a hundred thousand") << 100'000 << QList<int>{100'000};
    }
    void lateListenerGetsOnlyTheLatest()
    {
        QFETCH(int, pushedBefore);
        QFETCH(QList<int>, heard);
        for (int i = 1; i <= pushedBefore; ++i)
            handle().push(number(i));
        QCOMPARE(handle().heldCount(), std::size_t(pushedBefore > 0 ? 1 : 0));

        QList<ProtocolObject> got;
        auto subscription = handle().listen([&](const ProtocolObject &o) { got << o; });
        QCOMPARE(numbers(got), heard);
        QCOMPARE(handle().heldCount(), std::size_t(0));
        handle().push(number(-7));
        handle().push(number(8));
        QCOMPARE(numbers(got), heard + QList<int>({-7, 8}));
    }

    // A second listen() replaces the listener before it, cancelled or not: the earlier one's stream
    // is closed (it hears onDone, unless it had cancelled) and hears nothing more.
    void aNewListenerReplacesTheStaleOne_data()
    {
        QTest::addColumn<bool>("firstCancelled");
        QTest::newRow("still listening") << false;
        QTest::newRow("cancelled") << true;
    }
    void aNewListenerReplacesTheStaleOne()
    {
        QFETCH(bool, firstCancelled);
        QList<ProtocolObject> first;
        int firstDone = 0;
        auto firstSubscription = handle().listen([&](const ProtocolObject &o) { first << o; }, [&] { ++firstDone; });
        handle().push(number(1));
        if (firstCancelled)
            firstSubscription.cancel();

        QList<ProtocolObject> second;
        int secondDone = 0;
        auto secondSubscription = handle().listen([&](const ProtocolObject &o) { second << o; }, [&] { ++secondDone; });
        QCOMPARE(firstDone, firstCancelled ? 0 : 1);
        QVERIFY(handle().hasListener());
        handle().push(number(2));
        QCOMPARE(numbers(first), QList<int>{1});
        QCOMPARE(numbers(second), QList<int>{2});

        // The first subscription going away later touches nothing of the second.
        firstSubscription.cancel();
        handle().push(number(3));
        QCOMPARE(numbers(second), (QList<int>{2, 3}));
        handle().reset();
        QCOMPARE(secondDone, 1);
        QCOMPARE(firstDone, firstCancelled ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestEndpointHandle)
#include "test_endpoint_handle.moc"
