/*
 * Pins the edge cases of small list helpers: a missing element comes back as std::nullopt, and the
 * "every" checks hold for an empty list.
 */
#include "core/utils/collection_utils.h"

#include <QStringList>
#include <QTest>

using namespace corvane;

class TestCollectionUtils : public QObject
{
    Q_OBJECT

private slots:
    void collectionHelpers()
    {
        using namespace CollectionUtils;
        const QList<int> numbers{3, 8, 5, 10};
        // 8, 5 and 10 all exceed 4; the first in list order wins, not the smallest.
        QCOMPARE(firstWhereOrNull(numbers, [](int n) { return n > 4; }), std::optional<int>(8));
        QCOMPARE(whereOrNull(numbers, [](int n) { return n > 40; }), std::nullopt);
        QCOMPARE(firstOrNull(numbers), std::optional<int>(3));
        QCOMPARE(lastOrNull(numbers), std::optional<int>(10));
        QCOMPARE(firstOrNull(QList<int>{}), std::nullopt);
        QCOMPARE(lastOrNull(QList<int>{}), std::nullopt);
        const auto indexed = mapEnumerated(QStringList{QStringLiteral("a"), QStringLiteral("b")},
                                           [](const QString &s, std::size_t i) { return s + QString::number(i); });
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(indexed, (std::vector<QString>{QStringLiteral("a0"), QStringLiteral("b1")}));
        QVERIFY(everyTrue(QList<bool>{}));
        QVERIFY(everyTrue(QList<bool>{true, true}));
        // An absent bool counts as not true, so a single one makes the check fail.
        QVERIFY(!everyTrue(QList<std::optional<bool>>{true, std::nullopt}));
        QVERIFY(everyNull(QList<std::optional<int>>{}));
        QVERIFY(everyNull(QList<std::optional<int>>{std::nullopt, std::nullopt}));
        // Zero is a present value, so only std::nullopt counts as null.
        QVERIFY(!everyNull(QList<std::optional<int>>{std::nullopt, 0}));
        // An empty text is a value, not an absent one.
        QVERIFY(!everyNull(QList<std::optional<QString>>{std::nullopt, QString()}));
    }
};

QTEST_GUILESS_MAIN(TestCollectionUtils)
#include "test_collection_utils.moc"
