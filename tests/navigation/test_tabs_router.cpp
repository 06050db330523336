// The tab host of the home shell: pages built on first show and kept, one page left showing after
// any run of switches, and every built page sized with the host.
#include "navigation/tabs_router.h"

#include <QGraphicsEffect>
#include <QTest>

#include <map>

using namespace corvane;

namespace {
// A tab's index is its position here: general 0, myDevices 1, employees 2. The tests below use
// these numbers directly, so reordering the list changes what they check.
const QStringList kTabs{QStringLiteral("general"), QStringLiteral("myDevices"), QStringLiteral("employees")};

// The page factory captures this, so a Fixture must stay where it was constructed. The counter map
// is declared ahead of the router because members are destroyed in reverse order, which keeps it
// alive as long as the factory that writes to it.
struct Fixture
{
    std::map<int, int> builds;
    TabsRouter router{kTabs, [this](int index) {
                          ++builds[index];
                          auto *page = new QWidget;
                          page->setObjectName(QStringLiteral("page%1").arg(index));
                          return page;
                      }};

    // isVisibleTo asks whether a page would show if the router did, so this also works for a
    // router that was never put on screen. Tabs not built yet have a null page and are passed
    // over.
    QList<int> shownPages() const
    {
        QList<int> shown;
        for (int i = 0; i < kTabs.size(); ++i) {
            if (router.page(i) && router.page(i)->isVisibleTo(&router))
                shown.append(i);
        }
        return shown;
    }
};
} // namespace

class TestTabsRouter : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreBuiltOnceOnFirstShow_data()
    {
        QTest::addColumn<QList<int>>("switches");
        QTest::addColumn<QList<int>>("buildsPerTab");
        QTest::addColumn<int>("active");
        QTest::addColumn<QList<int>>("announced");
        QTest::newRow("nothing shown yet") << QList<int>{} << QList<int>{0, 0, 0} << -1 << QList<int>{};
        QTest::newRow("back and forth") << QList<int>{0, 1, 0, 1} << QList<int>{1, 1, 0} << 1 << QList<int>{0, 1, 0, 1};
        // The second 2 neither builds nor announces anything.
        QTest::newRow("the same tab again") << QList<int>{2, 2} << QList<int>{0, 0, 1} << 2 << QList<int>{2};
        // 3 and -1 lie outside the list: the active tab stays 0 and only the first switch is
        // announced.
        QTest::newRow("no such tab") << QList<int>{0, 3, -1} << QList<int>{1, 0, 0} << 0 << QList<int>{0};
    }

    void pagesAreBuiltOnceOnFirstShow()
    {
        QFETCH(QList<int>, switches);
        QFETCH(QList<int>, buildsPerTab);
        QFETCH(int, active);
        QFETCH(QList<int>, announced);
        Fixture f;
        QList<int> signalled;
        connect(&f.router, &TabsRouter::activeIndexChanged, this, [&signalled](int index) { signalled.append(index); });
        for (int index : switches)
            f.router.setActiveIndex(index);
        for (int i = 0; i < kTabs.size(); ++i) {
            // Reading a missing key inserts a zero, so a tab that was never built compares as 0
            // builds.
            QCOMPARE(f.builds[i], buildsPerTab[i]);
            QCOMPARE(f.router.page(i) != nullptr, buildsPerTab[i] > 0);
        }
        QCOMPARE(f.router.activeIndex(), active);
        QCOMPARE(f.router.activeRouteName(), active >= 0 ? kTabs[active] : QString());
        QCOMPARE(signalled, announced);
        if (active >= 0)
            QCOMPARE(f.shownPages(), QList<int>{active});
    }

    void tabsAreFoundByRouteName()
    {
        Fixture f;
        QCOMPARE(f.router.indexOf(QStringLiteral("employees")), 2);
        QCOMPARE(f.router.indexOf(QStringLiteral("settings")), -1);
    }

    // On screen the new page fades in over the old one; whatever the user does meanwhile, exactly
    // the active page is left showing, with no fade effect left on it.
    void aRunOfSwitchesLeavesOnlyTheActivePageShowing_data()
    {
        QTest::addColumn<QList<int>>("switches");
        QTest::newRow("one switch") << QList<int>{0, 1};
        QTest::newRow("switches during the fade") << QList<int>{0, 1, 2, 1};
        QTest::newRow("straight back during the fade") << QList<int>{0, 1, 0};
    }

    void aRunOfSwitchesLeavesOnlyTheActivePageShowing()
    {
        QFETCH(QList<int>, switches);
        Fixture f;
        f.router.resize(400, 300);
        f.router.show();
        // Fading needs a window on screen; without one the router takes the path checked in
        // offScreenTheOldPageHidesAtOnce.
        QVERIFY(QTest::qWaitForWindowExposed(&f.router));
        // No events are processed between these calls, so each later switch lands while the fade
        // before it is still unfinished.
        for (int index : switches)
            f.router.setActiveIndex(index);
        const int active = switches.last();
        QVERIFY(f.router.page(active)->graphicsEffect()); // fading in, the old page still beneath
        // QTRY macros run the event loop while polling, which lets the fade advance.
        QTRY_COMPARE(f.shownPages(), QList<int>{active});
        QTRY_VERIFY(!f.router.page(active)->graphicsEffect());
        QTest::qWait(TabsRouter::crossFadeMs + 100); // no late fade hides it again
        QCOMPARE(f.shownPages(), QList<int>{active});
    }

    void offScreenTheOldPageHidesAtOnce()
    {
        Fixture f;
        f.router.setActiveIndex(0);
        f.router.setActiveIndex(1);
        // Checked without waiting, so the old page must be hidden before setActiveIndex returns.
        QCOMPARE(f.shownPages(), QList<int>{1});
        QVERIFY(!f.router.page(1)->graphicsEffect());
    }

    void everyBuiltPageFollowsTheHostSize()
    {
        Fixture f;
        f.router.resize(300, 200);
        f.router.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.router));
        f.router.setActiveIndex(0);
        f.router.setActiveIndex(1);
        f.router.resize(640, 480);
        // Page 0 is no longer the active one, yet it must take the new size too, or it would come
        // back at 300 by 200.
        QCOMPARE(f.router.page(0)->geometry(), QRect(0, 0, 640, 480));
        QCOMPARE(f.router.page(1)->geometry(), QRect(0, 0, 640, 480));
        f.router.setActiveIndex(2); // built after the resize
        QCOMPARE(f.router.page(2)->geometry(), QRect(0, 0, 640, 480));
    }
};

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestTabsRouter)
#include "test_tabs_router.moc"
