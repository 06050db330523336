// Menus and filter dropdowns open over a routed page: whatever takes the page away (a zone change,
// a page pushed on a tab's stack, the anchor deleted) takes the open card with it, and a press
// where its entries were reaches nothing that is gone.

#include "core/localization/app_localization.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"
#include "ui_kit/controls/app_check_box.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/filters/filter_input_field.h"
#include "ui_kit/filters/filter_options_dropdown.h"
#include "ui_kit/header/menu_widget.h"
#include "ui_kit/header/menu_wrapper.h"
#include "ui_kit/menu/menu_modal_layer.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::ui;

namespace {

class NamedOption : public FilterOptionItem
{
public:
    QString name() const override { return QStringLiteral("Warsaw"); }
    QVariant onSelectMapping() const override { return 1; }
};

// The home shell carries a header menu and an office dropdown above its tab outlet; every other
// route is a plain page.
struct Host
{
    std::shared_ptr<AppRouter> router;
    QWidget window;
    int taps = 0;
    int reports = 0;

    Host()
    {
        PageTable pages;
        pages.insert(QString::fromLatin1(routes::HomeRoute.name), [this](const PageContext &c) { return shell(c); });
        router = std::make_shared<AppRouter>(test::withPlainPages(pages));
        MenuModalLayer::closeAllOnRouteChange(*router);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(router->rootNavigator());
        router->replaceAll(Route::home());
        window.resize(1300, 800);
        window.show();
    }
    ~Host()
    {
        router->rootNavigator()->setParent(nullptr);
        router.reset();
    }

    QWidget *shell(const PageContext &c)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        MenuAction action{QStringLiteral("Sign out"), {}, [this] { ++taps; }};
        column->addWidget(new MenuWrapper(new QLabel(QStringLiteral("Anna")), {action}, {}, page));
        FilterOptionMap offices{FilterOptionEntry{std::make_shared<NamedOption>(), false}};
        column->addWidget(new FilterDropdownWrapper(
            QStringLiteral("Office"), offices, [this](const FilterOptionMap &) { ++reports; }, page));
        column->addWidget(c.outlet, 1);
        return page;
    }

    // Opens the card of one kind; answers its layer and the entry a press would reach.
    std::pair<MenuModalLayer *, QWidget *> open(bool menu)
    {
        QWidget *page = router->currentPage();
        if (menu) {
            auto *wrapper = page->findChild<MenuWrapper *>();
            wrapper->open();
            return {wrapper->layer(), qobject_cast<MenuWidget *>(wrapper->layer()->card())->actions().first()};
        }
        auto *wrapper = page->findChild<FilterDropdownWrapper *>();
        wrapper->openDropdown();
        return {wrapper->layer(), wrapper->dropdown()->optionBoxes().first()};
    }
};

} // namespace

class TestMenuLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void cardGoesWithItsPage_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("change");
        for (bool menu : {true, false}) {
            const char *kind = menu ? "header menu" : "office dropdown";
            for (const char *change : {"zone", "stack", "tab", "anchor deleted"})
                QTest::addRow("%s, %s", kind, change) << menu << QString::fromLatin1(change);
        }
    }

    void cardGoesWithItsPage()
    {
        QFETCH(bool, menu);
        QFETCH(QString, change);
        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        host.router->switchTab(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name));
        const auto [opened, entry] = host.open(menu);
        QPointer<MenuModalLayer> layer(opened);
        QPointer<QWidget> card(layer->card());
        QVERIFY(layer->isVisible());
        const QPoint entryAt = entry->mapTo(&host.window, entry->rect().center());

        if (change == QLatin1String("zone"))
            host.router->replaceAll(Route::signIn());
        else if (change == QLatin1String("stack"))
            host.router->push(Route::deviceHistory(7));
        else if (change == QLatin1String("tab"))
            host.router->switchTab(QString::fromLatin1(routes::GeneralRoute.name));
        else if (menu)
            delete host.router->currentPage()->findChild<MenuWrapper *>();
        else
            delete host.router->currentPage()->findChild<FilterDropdownWrapper *>();

        // Gone from the screen at once, and from memory once the event loop turns.
        QVERIFY(!layer || !layer->isVisible());
        QTRY_VERIFY(!layer && !card);
        QVERIFY(host.window.findChildren<MenuModalLayer *>().isEmpty());

        QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {}, entryAt);
        QCoreApplication::processEvents();
        QCOMPARE(host.taps, 0);
        QCOMPARE(host.reports, 0);
    }
};

QTEST_MAIN(TestMenuLifetime)
#include "test_menu_lifetime.moc"
