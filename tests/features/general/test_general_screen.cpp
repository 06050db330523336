// The General screen: what each connection situation shows (status line, ring, inside the ring,
// card), the card's location line and flag, the alert its state container raises, what assistive
// technology hears, and shots of the main situations at the window's preferred size.

#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "core/ui_requests/popup_notification.h"
#include "domain/connection/connection_repository.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "features/general/connection_data_row.h"
#include "features/general/connection_data_view_mapper.h"
#include "features/general/connection_data_widget.h"
#include "features/general/connection_indicator.h"
#include "features/general/connection_status_widget.h"
#include "features/general/general_bloc.h"
#include "features/general/general_content.h"
#include "features/general/general_di.h"
#include "features/general/general_screen.h"
#include "features/general/shell_status.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"
#include "ui_kit/popups/popup_notification_stack.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QAccessible>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace corvane;
using domain::ConnectionData;
using domain::DeviceConnectionData;
using domain::DeviceConnectionDataEvent;
using domain::Location;
using domain::ServerConnectionStatus;

// These types are used as columns of the data tables, which QtTest keeps in QVariants. The
// declarations must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(corvane::domain::DeviceConnectionData)
Q_DECLARE_METATYPE(corvane::domain::Location)
Q_DECLARE_METATYPE(QList<corvane::domain::DeviceConnectionData>)

namespace {

// A marker for the "inside" column and not a translation key: the ring shows a loader in place of
// a text.
const QString kLoader = QStringLiteral("<loader>");

// The fields are filled by position: address, then location as city, country and country code,
// then whether the connection is secure.
ConnectionData secureData()
{
    return {QStringLiteral("185.23.104.17"),
            Location{QStringLiteral("Warsaw"), QStringLiteral("Poland"), QStringLiteral("pl")}, true};
}

// Differs from secureData in every field, so a value left over from one record is noticed when the
// other is shown.
ConnectionData insecureData()
{
    return {QStringLiteral("95.104.8.33"),
            Location{QStringLiteral("Berlin"), QStringLiteral("Germany"), QStringLiteral("de")}, false};
}

// The defaults describe a wired computer with no status pushed and nothing new. The last argument
// marks a status as newly seen, which is what makes the container raise an alert: insecure data
// without it raises none. The parameters are ordered for the tests, while the record itself begins
// with the kind of network.
DeviceConnectionData record(ServerConnectionStatus status, std::optional<ConnectionData> data = std::nullopt,
                            ConnectivityKind kind = ConnectivityKind::ethernet, bool changed = false)
{
    return DeviceConnectionData{kind, status, std::move(data), false, changed};
}

QString translated(const QString &key)
{
    return AppLocalization::translate(key);
}

// The repository's record stream, fed by hand.
class ScriptedConnectionRepository : public domain::ConnectionRepository
{
public:
    // Public, so a test can also add a failure to it or count its listeners.
    ValueStream<DeviceConnectionDataEvent> stream;
    // Counts subscriptions made through the repository, so a test can show that the page did not
    // open a second one.
    int calls = 0;

    // The returned stream shares its listeners with the member, so what push adds later reaches
    // whoever subscribed here. A value added before the subscription is delivered on subscribing.
    ValueStream<DeviceConnectionDataEvent> observeConnectionData() override
    {
        ++calls;
        return stream;
    }
    // An event carries either a record or an exception. The empty second part means that nothing
    // failed.
    void push(const DeviceConnectionData &data) { stream.add(DeviceConnectionDataEvent{data, {}}); }
};

// A router whose one page lies inside the popup layer, the way the application places it.
struct PopupWorld
{
    // Declared first and so destroyed last. The window, with the layer inside it, goes before the
    // router.
    AppRouter router;
    QWidget window;
    ui::PopupNotificationsWidget *layer = nullptr;

    // The router needs its page table when it is constructed, so the table is built in a lambda
    // called on the spot within the initialiser. Without an argument the one page is an empty
    // widget.
    explicit PopupWorld(PageBuilder page = [](const PageContext &) { return new QWidget; })
        : router([&] {
            PageTable pages;
            pages.insert(QString::fromLatin1(routes::SplashRoute.name), std::move(page));
            return test::withPlainPages(pages);
        }())
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        layer = new ui::PopupNotificationsWidget(router.rootNavigator(), &window);
        column->addWidget(layer);
    }
    // Takes the navigator out of the layer before the members are destroyed. Otherwise the window
    // would delete it as a child and the router would delete it a second time.
    ~PopupWorld()
    {
        // The router owns its navigator.
        if (QWidget *navigator = layer->child())
            navigator->setParent(nullptr);
    }
    // Kept apart from the constructor, so a test can make its container first. A page builder may
    // read that container as soon as the page is built.
    void showPage() { router.replaceAll(QString::fromLatin1(routes::SplashRoute.name)); }
    // A handle with an empty deleter, so it never destroys the router. Whatever receives it must
    // stop using it before this object goes.
    std::shared_ptr<AppRouter> routerHandle()
    {
        return std::shared_ptr<AppRouter>(&router, [](AppRouter *) {});
    }
    // Returns copies, which stay valid after a popup is closed. The cast is not checked at run
    // time, so it requires that the layer receives only PopupNotification objects.
    QList<PopupNotification> popups() const
    {
        QList<PopupNotification> list;
        for (const QString &uuid : layer->stack().uuids()) {
            if (const auto *popup = static_cast<const PopupNotification *>(layer->stack().notification(uuid).get()))
                list << *popup;
        }
        return list;
    }
};

} // namespace

class TestGeneralScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
    }

    void situations_data();
    void situations();
    void locationLine_data();
    void locationLine();
    void alertsForEachNewlySeenInsecureStatus_data();
    void alertsForEachNewlySeenInsecureStatus();
    void screenFollowsTheShellsContainer();
    void closingEndsTheSubscription();
    void accessibility();
    void screenshots();
};

// Two rules order the rows. A missing network outranks the connection's state: the line, the ring
// and the text inside then speak of the network, even with secure data at hand. With a network,
// the ring is green only for a secure status, grey while connected without one, and red otherwise.
void TestGeneralScreen::situations_data()
{
    QTest::addColumn<DeviceConnectionData>("data");
    QTest::addColumn<QString>("statusKey");
    QTest::addColumn<bool>("statusLoader");
    // The colours are written out as ARGB numbers and not taken from the theme, so a changed theme
    // colour fails the test.
    QTest::addColumn<quint32>("ringLight");
    QTest::addColumn<quint32>("ringDark");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("card");

    // Red and green are the same in both themes. Only the grey of the waiting state differs, so
    // that row spells out its two values.
    const quint32 red = 0xFFC63031, green = 0xFF26BF6A;
    const QString connected = QStringLiteral("generalScreen.internedConnected");
    // Disconnected is not the same as connecting: no loader turns, and the card is shown although
    // there is no data, with both of its lines reading as undefined.
    QTest::newRow("before the first connect")
        << record(ServerConnectionStatus::disconnected) << "generalScreen.noServerConnection" << false << red << red
        << connected << true;
    // The loader beside the line and the hidden card belong together in the rows where a
    // connection is being sought.
    QTest::newRow("connecting") << record(ServerConnectionStatus::connecting) << "generalScreen.connectingToTheServer"
                                << true << red << red << connected << false;
    // Waiting for the next attempt must look exactly like connecting, so the screen does not
    // flicker between retries.
    QTest::newRow("counting down to a retry")
        << record(ServerConnectionStatus::waitingToRetry) << "generalScreen.connectingToTheServer" << true << red << red
        << connected << false;
    // The one case with a loader inside the ring: the connection is up but the server has said
    // nothing about this computer yet. The card is held back until it has.
    QTest::newRow("connected, no status pushed yet")
        << record(ServerConnectionStatus::connected) << "generalScreen.connectedToTheServer" << false << 0xFF868686u
        << 0xFF767676u << kLoader << false;
    QTest::newRow("connected, secure status")
        << record(ServerConnectionStatus::connected, secureData()) << "generalScreen.connectedToTheServer" << false
        << green << green << connected << true;
    // The status line is the same as for a secure status. The difference shows in the ring.
    QTest::newRow("connected, insecure status")
        << record(ServerConnectionStatus::connected, insecureData()) << "generalScreen.connectedToTheServer" << false
        << red << red << connected << true;
    // The same connection state as in the retry row above, but without a network: the loader is
    // gone and the card is back, though there is no data to fill it.
    QTest::newRow("no network, counting down")
        << record(ServerConnectionStatus::waitingToRetry, std::nullopt, ConnectivityKind::none)
        << "generalScreen.internetConnectionNone" << false << red << red << "generalScreen.internedNotConnected"
        << true;
    // The network goes before the connection does: the line and the ring switch at once.
    QTest::newRow("network lost while still connected")
        << record(ServerConnectionStatus::connected, secureData(), ConnectivityKind::none)
        << "generalScreen.internetConnectionNone" << false << red << red << "generalScreen.internedNotConnected"
        << true;
}

// Checks each situation at three levels: the mapper's separate functions, the single view value
// made from them, and the texts and colours of real widgets. A failure at the last level alone
// points to the widgets and not to the mapping.
void TestGeneralScreen::situations()
{
    QFETCH(DeviceConnectionData, data);
    QFETCH(QString, statusKey);
    QFETCH(bool, statusLoader);
    QFETCH(quint32, ringLight);
    QFETCH(quint32, ringDark);
    QFETCH(QString, inside);
    QFETCH(bool, card);

    QCOMPARE(ConnectionDataViewMapper::statusLocalKey(data), statusKey);
    // The palette is passed in, so both themes are checked without switching the application's.
    // The widgets further down use the applied theme, for which the light value is expected.
    QCOMPARE(ConnectionDataViewMapper::color(data, ui::AppLightColors()).rgba(), ringLight);
    QCOMPARE(ConnectionDataViewMapper::color(data, ui::AppDarkColors()).rgba(), ringDark);
    // With a loader inside the ring no text is shown, so the row has no key to compare.
    if (inside != kLoader)
        QCOMPARE(ConnectionDataViewMapper::internetConnectionLocalKey(data), inside);
    // The one view value the screen's widgets take their fields from says the same.
    const ConnectionDataView view = ConnectionDataViewMapper::view(data, ui::AppDarkColors());
    QCOMPARE(view.statusKey, statusKey);
    QCOMPARE(view.isConnecting, statusLoader);
    QCOMPARE(view.ringColor.rgba(), ringDark);
    QCOMPARE(view.isLoadingData, inside == kLoader);
    if (inside != kLoader)
        QCOMPARE(view.internetKey, inside);
    QCOMPARE(view.showsCard, card);
    QCOMPARE(view.statusDescription, ConnectionDataViewMapper::statusDescription(data));

    // Built for the record, and brought to it from another situation: the screen shows the same.
    GeneralContent fresh(data);
    // Goes from a full card with a red ring, through connecting without a card, to the record
    // under test. Anything that setData failed to replace would differ from the content built
    // fresh.
    GeneralContent updated(record(ServerConnectionStatus::connected, insecureData()));
    updated.setData(record(ServerConnectionStatus::connecting));
    updated.setData(data);
    for (GeneralContent *content : {&fresh, &updated}) {
        content->resize(1054, 680);
        QCOMPARE(content->statusWidget()->text(), translated(statusKey));
        QCOMPARE(content->statusWidget()->showsLoader(), statusLoader);
        QCOMPARE(content->indicator()->ringColor().rgba(), ringLight);
        QCOMPARE(content->indicator()->showsLoader(), inside == kLoader);
        // An empty text is expected beside the loader, so an old text must be cleared and not
        // merely covered.
        QCOMPARE(content->indicator()->innerText(), inside == kLoader ? QString() : translated(inside));
        QCOMPARE(content->showsCard(), card);
        // The values on a card that is not shown are of no interest, so they are not compared.
        if (!card)
            continue;
        ConnectionDataWidget *widget = content->dataWidget();
        // The data decides what the card says, not the connection: with the network lost, a known
        // secure status keeps its address and location on the card.
        if (data.connectionData) {
            QCOMPARE(widget->ipRow()->valueText(), data.connectionData->ip);
            // The optional city and country are read without a check. The rows that carry data use
            // secureData or insecureData, which fill in both.
            QCOMPARE(widget->locationRow()->valueText(), *data.connectionData->location.city + QStringLiteral(", ") +
                                                             *data.connectionData->location.country);
            QVERIFY(widget->locationRow()->showsFlag());
        } else {
            QCOMPARE(widget->ipRow()->valueText(), translated(QStringLiteral("common.undefined")));
            QCOMPARE(widget->locationRow()->valueText(), translated(QStringLiteral("common.undefined")));
            QVERIFY(!widget->locationRow()->showsFlag());
        }
    }
}

// The text and the flag are decided separately: the text from the names, the flag from the country
// code alone. The rows cover each with the other missing.
void TestGeneralScreen::locationLine_data()
{
    QTest::addColumn<Location>("location");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");

    const QString undefined = QStringLiteral("common.undefined");
    QTest::newRow("city and country") << Location{QStringLiteral("Warsaw"), QStringLiteral("Poland"),
                                                  QStringLiteral("pl")}
                                      << "Warsaw, Poland" << true;
    // With no city the separator must go too, leaving "Poland" and not ", Poland".
    QTest::newRow("country without city")
        << Location{std::nullopt, QStringLiteral("Poland"), QStringLiteral("pl")} << "Poland" << true;
    // The city alone says nothing about the country, so without a code there is no flag.
    QTest::newRow("city without country")
        << Location{QStringLiteral("Warsaw"), std::nullopt, std::nullopt} << "Warsaw" << false;
    // Without a name the text falls back to the undefined key, while the code still brings up a
    // flag.
    QTest::newRow("a code without names")
        << Location{std::nullopt, std::nullopt, QStringLiteral("pl")} << undefined << true;
    // A code that is present but matches no flag must leave the flag out, not show an empty one.
    QTest::newRow("a code without a flag")
        << Location{std::nullopt, QStringLiteral("Atlantis"), QStringLiteral("zz")} << "Atlantis" << false;
    QTest::newRow("nothing known") << Location{} << undefined << false;
}

void TestGeneralScreen::locationLine()
{
    QFETCH(Location, location);
    QFETCH(QString, text);
    QFETCH(bool, flag);

    // The card shows the fields of the record's view.
    const ConnectionDataView view = ConnectionDataViewMapper::view(
        record(ServerConnectionStatus::connected, ConnectionData{QStringLiteral("10.1.2.3"), location, true}),
        ui::colors());
    // The card is filled from the view's three fields directly, without the surrounding content,
    // so only the mapping and the card itself are tested.
    ConnectionDataWidget card;
    card.setValues(view.ip, view.location, view.countryCode);
    // Only the fallback is a translation key and needs translating. City and country names are
    // shown as they were received.
    QCOMPARE(card.locationRow()->valueText(), text == QLatin1String("common.undefined") ? translated(text) : text);
    QCOMPARE(card.locationRow()->showsFlag(), flag);
    QCOMPARE(card.ipRow()->valueText(), QStringLiteral("10.1.2.3"));
    // Both lines of the card are the same kind of row, so the address line is checked for not
    // picking up the location's flag.
    QVERIFY(!card.ipRow()->showsFlag());
}

// Each row is a sequence of records and the number of popups left in the layer after the last one.
// The expected number follows from the records marked as changed whose data is insecure.
void TestGeneralScreen::alertsForEachNewlySeenInsecureStatus_data()
{
    QTest::addColumn<QList<DeviceConnectionData>>("records");
    QTest::addColumn<int>("popups");

    const auto connected = ServerConnectionStatus::connected;
    // Builds a record marked as newly seen. The plain record function leaves the mark off, as for
    // a status that has been shown before.
    const auto changed = [&](const ConnectionData &d) {
        return record(connected, d, ConnectivityKind::ethernet, true);
    };
    // The first record is connected without data and raises nothing. The second brings the
    // insecure status and the only popup.
    QTest::newRow("a new insecure status") << QList{record(connected), changed(insecureData())} << 1;
    QTest::newRow("a new secure status") << QList{changed(secureData())} << 0;
    // After the gap the insecure data returns without the mark, so the popup count stays at the
    // one from the first record.
    QTest::newRow("the same insecure status again")
        << QList{changed(insecureData()), record(ServerConnectionStatus::waitingToRetry),
                 record(connected, insecureData())}
        << 1;
    // One alert for the first record, none for the secure one and one more for the third: two in
    // all. The secure status does not take the first popup away.
    QTest::newRow("insecure, secure, insecure")
        << QList{changed(insecureData()), changed(secureData()), changed(insecureData())} << 2;
    // The third argument changes the network to wifi while the data and its missing mark say that
    // the status is not new.
    QTest::newRow("only the network changes")
        << QList{changed(insecureData()), record(connected, insecureData(), ConnectivityKind::wifi)} << 1;
}

void TestGeneralScreen::alertsForEachNewlySeenInsecureStatus()
{
    QFETCH(QList<DeviceConnectionData>, records);
    QFETCH(int, popups);

    PopupWorld world;
    // The page is placed in the layer before the container can raise an alert over it.
    world.showPage();
    auto repository = std::make_shared<ScriptedConnectionRepository>();
    auto bloc =
        GeneralBloc::make(world.routerHandle(), std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
    for (const DeviceConnectionData &data : records) {
        repository->push(data);
        // Compared straight after the push, so each record must be in the state by the time push
        // returns.
        QVERIFY(bloc->state().deviceConnectionData == data);
    }

    const QList<PopupNotification> shown = world.popups();
    QCOMPARE(shown.size(), popups);
    for (const PopupNotification &popup : shown) {
        // The popup carries translation keys, not finished texts. They are turned into text only
        // when it is displayed.
        QCOMPARE(popup.title, QStringLiteral("notifications.notSecureConnectionAt.title"));
        QCOMPARE(popup.message, QStringLiteral("notifications.notSecureConnectionAt.message"));
        QCOMPARE(popup.icon, QStringLiteral("assets/visual/icons/error_icon.svg"));
        // It stays until the user closes it.
        QVERIFY(popup.isInfinite());
        // The message needs the time of the alert as an argument. The next check makes sure that
        // it really replaces the placeholder in the translated text.
        QVERIFY(popup.messageArgs && !popup.messageArgs->value(QStringLiteral("dateTime")).toString().isEmpty());
        QVERIFY(!popup.translatedMessage().contains(QLatin1String("{dateTime}")));
    }
    // The container is closed while the world and its router are alive, because its handle does
    // not own the router.
    bloc->close();
}

void TestGeneralScreen::screenFollowsTheShellsContainer()
{
    // The registry the route's page is built from, as the signed-in scope fills it.
    auto status = std::make_shared<ShellStatus>();
    auto repository = std::make_shared<ScriptedConnectionRepository>();
    // The process-wide registry is used because GeneralScreen::create takes no arguments and has
    // to find the container there. The test must therefore leave it empty.
    Registry &registry = Registry::instance();
    // Used twice, for the first sign-in and for the next. The factory keeps the repository and
    // makes a new container for each scope.
    const auto pushSignedInScope = [&] {
        registry.pushScope(QStringLiteral("authScope"), [&] {
            GeneralDI::setup(registry, status, [repository] {
                return GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
            });
        });
    };
    pushSignedInScope();
    // The status publishes a value that may be empty, and empty stands for "signed out".
    // Registering the container does not create it: that happens on the first get, so nothing is
    // published yet.
    QVERIFY(!status->states().value()->has_value());
    // The shell starts the scope's container as it is built; the status reads it from then on.
    auto bloc = registry.get<GeneralBloc>();
    // Within one scope each get returns the same container.
    QCOMPARE(registry.get<GeneralBloc>(), bloc);
    QVERIFY(status->states().value()->has_value());

    // The page uses the scope's container: no second subscription, so no second connection.
    std::unique_ptr<GeneralScreen> screen(GeneralScreen::create());
    // Building the page must not subscribe again. The single call is the one made when the
    // container was created.
    QCOMPARE(repository->calls, 1);
    // Only the map until the first record.
    QVERIFY(!screen->content());
    repository->push(record(ServerConnectionStatus::connected, secureData()));
    QVERIFY(screen->content());
    QCOMPARE(screen->content()->indicator()->ringColor(), ui::colors().successGreen);
    // The status passes on the container's own state, so its readers see the same record as the
    // page.
    QVERIFY((*status->states().value())->deviceConnectionData ==
            record(ServerConnectionStatus::connected, secureData()));

    repository->push(record(ServerConnectionStatus::connected, insecureData()));
    QCOMPARE(screen->content()->indicator()->ringColor(), ui::colors().accentRed);

    // The page going away (another tab's page replacing it) leaves the container running.
    screen.reset();
    QVERIFY(!bloc->isClosed());
    // The subscription belongs to the container and outlives the page, so a later page can be
    // built without reconnecting.
    QCOMPARE(repository->stream.listenerCount(), std::size_t(1));

    // A container replaced meanwhile leaves the status reading its successor when it is let go.
    auto older = GeneralBloc::make(nullptr, nullptr);
    // This container was never the one the status reads. Letting it go must therefore leave both
    // the status and the registered container alone, which the next checks confirm.
    older->close();
    status->letGo(*older);
    QVERIFY(older->isClosed());
    QCOMPARE(registry.get<GeneralBloc>(), bloc);
    QVERIFY(status->states().value()->has_value());

    // Once the scope lets go, nothing is provided, the connection ends and the tray hears
    // "signed out".
    registry.dropTopScope();
    // The test still holds a reference, so the container is closed by the scope as it is dropped
    // and not because the last owner went away.
    QVERIFY(bloc->isClosed());
    // No listener is left on the stream, so later records reach nobody.
    QCOMPARE(repository->stream.listenerCount(), std::size_t(0));
    QVERIFY(!registry.isRegistered<GeneralBloc>());
    QVERIFY(!status->states().value()->has_value());

    // The next signed-in scope has a container of its own, and its going takes that with it.
    pushSignedInScope();
    auto next = registry.get<GeneralBloc>();
    // The old container is still referenced here, so the new one cannot lie at the same address
    // and the comparison is reliable.
    QVERIFY(next != bloc);
    QVERIFY(status->states().value()->has_value());
    registry.dropTopScope();
    QVERIFY(next->isClosed());
    QVERIFY(!status->states().value()->has_value());
    // Clears the process-wide registry, so nothing registered here reaches the tests that follow.
    registry.reset();
}

void TestGeneralScreen::closingEndsTheSubscription()
{
    auto repository = std::make_shared<ScriptedConnectionRepository>();
    // Added before anyone listens, to show that a new subscriber gets the latest record without
    // waiting for the next.
    repository->push(record(ServerConnectionStatus::connecting));
    auto bloc = GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
    // The record already known arrives at once.
    QVERIFY(bloc->state().deviceConnectionData == record(ServerConnectionStatus::connecting));
    QCOMPARE(repository->stream.listenerCount(), std::size_t(1));
    bloc->close();
    QCOMPARE(repository->stream.listenerCount(), std::size_t(0));
    // A push after closing must neither fail nor change the state, which keeps the last record
    // received before.
    repository->push(record(ServerConnectionStatus::connected));
    QVERIFY(bloc->state().deviceConnectionData == record(ServerConnectionStatus::connecting));

    // A failure on the stream (a notification that could not be built) keeps the last record.
    auto other = std::make_shared<ScriptedConnectionRepository>();
    auto survivor = GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(other));
    other->push(record(ServerConnectionStatus::connected, secureData()));
    // An event with an exception and no record, as when building the notification fails.
    other->stream.add(DeviceConnectionDataEvent{std::nullopt, std::make_exception_ptr(std::runtime_error("no view"))});
    QVERIFY(survivor->state().deviceConnectionData == record(ServerConnectionStatus::connected, secureData()));
    // The failure must not end the subscription: the next record still gets through and replaces
    // the secure one.
    other->push(record(ServerConnectionStatus::connected, insecureData()));
    QVERIFY(survivor->state().deviceConnectionData == record(ServerConnectionStatus::connected, insecureData()));
    survivor->close();
}

void TestGeneralScreen::accessibility()
{
    // Switched on by hand, because no assistive technology is attached during a test and Qt may
    // otherwise leave its accessibility support idle.
    QAccessible::setActive(true);
    GeneralContent content(record(ServerConnectionStatus::connected, secureData()));
    content.resize(1054, 680);
    content.show();

    // The interface is fetched once and asked again after each change below, so the name has to be
    // worked out when it is read.
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(content.statusWidget());
    QCOMPARE(status->role(), QAccessible::StatusBar);
    // The name says in words what the screen shows by colour: the line alone reads the same for
    // secure and insecure.
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Connected to the server, secure"));
    QAccessibleInterface *ring = QAccessible::queryAccessibleInterface(content.indicator());
    QCOMPARE(ring->role(), QAccessible::Indicator);
    // Only the parts are looked for, so the wording around them may change. The ring has to name
    // both the security and the text shown inside it.
    QVERIFY(ring->text(QAccessible::Name).contains(QLatin1String("secure")));
    QVERIFY(ring->text(QAccessible::Name).contains(translated(QStringLiteral("generalScreen.internedConnected"))));

    // The address and the location are read out from the card, in reading order.
    QStringList texts;
    // A std::function, because a lambda cannot otherwise call itself by name. Each node is handled
    // before its children and the children in their order, so the collected texts follow the
    // reading order.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node)
            return;
        // Only texts are collected. Containers and other nodes are walked through but add nothing.
        if (node->role() == QAccessible::StaticText)
            texts << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(content.dataWidget()));
    // Title and value alternate, so each value is heard right after what it belongs to.
    QCOMPARE(texts, (QStringList{translated(QStringLiteral("generalScreen.ipTitle")), QStringLiteral("185.23.104.17"),
                                 translated(QStringLiteral("generalScreen.locationTitle")),
                                 QStringLiteral("Warsaw, Poland")}));

    // A change of status is announced once; the same status again is not.
    QSignalSpy announced(content.statusWidget(), &ConnectionStatusWidget::announced);
    // The spy was created after the content, so announcements from building it do not count. Of
    // the three calls from here on, the second repeats the first and is silent, which makes two
    // announcements.
    content.setData(record(ServerConnectionStatus::connected, insecureData()));
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Connected to the server, not secure"));
    content.setData(record(ServerConnectionStatus::connected, insecureData()));
    content.setData(record(ServerConnectionStatus::waitingToRetry, std::nullopt, ConnectivityKind::none));
    // The record has no data, so the security is called unknown and the previous "not secure" is
    // not carried over.
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("No internet connection, security unknown"));
    QCOMPARE(announced.size(), 2);
    // The announced text is the same sentence as the accessible name at that moment.
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("Connected to the server, not secure"));
}

// The screen at the window's preferred size, beside stand-ins of the side bar and under one of the
// header, in its main situations; written for people to look at.
void TestGeneralScreen::screenshots()
{
    // The last field says whether a popup is expected. It is true for the one record that is both
    // insecure and marked as newly seen.
    const struct
    {
        const char *name;
        DeviceConnectionData data;
        bool alert;
    } shots[] = {
        {"general-secure", record(ServerConnectionStatus::connected, secureData()), false},
        {"general-insecure",
         record(ServerConnectionStatus::connected, insecureData(), ConnectivityKind::ethernet, true), true},
        {"general-connecting", record(ServerConnectionStatus::connecting), false},
        {"general-loading", record(ServerConnectionStatus::connected), false},
        {"general-no-network", record(ServerConnectionStatus::waitingToRetry, std::nullopt, ConnectivityKind::none),
         false},
        {"general-disconnected", record(ServerConnectionStatus::disconnected), false},
    };
    // An environment variable may redirect the pictures. Without it they go to the directory
    // compiled in through the macro of the same name.
    const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QStringLiteral(CORVANE_SCREENSHOT_DIR));
    QVERIFY(QDir().mkpath(dir));
    for (const auto &shot : shots) {
        // Each picture has its own repository, container and window, so no popup or earlier record
        // shows in the next one.
        auto repository = std::make_shared<ScriptedConnectionRepository>();
        std::shared_ptr<GeneralBloc> bloc;
        // The builder takes the container by reference, since it is still empty here. The
        // container needs the world's router and can only be made afterwards. Being declared
        // before the world, the pointer outlives the builder that refers to it.
        PopupWorld world([&bloc](const PageContext &) -> QWidget * {
            auto *frame = new QWidget;
            auto *grid = new QGridLayout(frame);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(0);
            auto *header = new QWidget;
            // With the 246 wide side bar this leaves the screen 1300 - 246 = 1054 by 800 - 76 =
            // 724 pixels, the same width the other tests give the content.
            header->setFixedHeight(76);
            auto *sideBar = new QWidget;
            sideBar->setFixedWidth(246);
            for (QWidget *standIn : {header, sideBar}) {
                QPalette p = standIn->palette();
                p.setColor(QPalette::Window, ui::colors().stripeGrey);
                standIn->setPalette(p);
                // A plain child widget does not paint its background by itself, so the palette
                // colour would not be seen without this.
                standIn->setAutoFillBackground(true);
            }
            // The header spans both columns, with the side bar and the screen sharing the row
            // below it.
            grid->addWidget(header, 0, 0, 1, 2);
            grid->addWidget(sideBar, 1, 0);
            grid->addWidget(new GeneralScreen(bloc), 1, 1);
            return frame;
        });
        bloc =
            GeneralBloc::make(world.routerHandle(), std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
        // Builds the frame and the screen inside it, so the container must already be set.
        world.showPage();
        world.window.resize(1300, 800);
        world.window.show();
        // Pushed once the window is visible, so an alert is raised over a page that is laid out
        // and on show.
        repository->push(shot.data);
        // Counted before the wait: the popup is in the layer at once and only its slide takes
        // time.
        QCOMPARE(world.popups().size(), shot.alert ? 1 : 0);
        // Let the panel slide in and the layout settle.
        QTest::qWait(shot.alert ? 700 : 50);
        // Renders the window with its children, so the popup layer is part of the picture.
        const QImage image = world.window.grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(dir).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"))));
        // Closed before the world is destroyed at the end of the round, while the router behind
        // its handle still exists.
        bloc->close();
    }
}

QTEST_MAIN(TestGeneralScreen)
#include "test_general_screen.moc"
