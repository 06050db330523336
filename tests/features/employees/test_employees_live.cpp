// The Employees screen against the development server as the demo administrator: what its loads
// put on the wire (the server's request log), when it loads and when it does not, how each option
// filter narrows the rows, the dates handed to an employee's history, and an employee account's
// refusal.
#include "support/screen_host.h"
#include "support/signed_in_client.h"

#include "core/localization/app_localization.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"
#include "features/employees/employees_bloc.h"
#include "features/employees/employees_screen.h"
#include "features/employees/filters_widget.h"
#include "features/paged_list/date_filter_widget.h"
#include "features/paged_list/paged_list_form.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/app_table_model.h"
#include "ui_kit/theme/app_theme.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>

using namespace corvane;
using namespace corvane::test;

namespace {

// What of an employee a filter's option names.
using Matcher = std::function<bool(const corvane::domain::EmployeeStatus &, const corvane::ui::FilterOptionEntry &)>;

// An absent value counts as an empty string, so an employee without a unit can only match an
// option whose name is empty. Options are matched by the name they show, which works for the
// filters whose options are plain texts from the employee record.
bool sameText(const std::optional<QString> &value, const ui::FilterOptionEntry &entry)
{
    return value.value_or(QString()) == entry.option->name();
}

} // namespace

// QtTest stores the Matcher column in a QVariant, so the type must be a registered metatype. The
// macro specialises a template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Matcher)

class TestEmployeesLive : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    // Both clients are built in initTestCase, because they need a server that is already running.
    // Being declared after m_server, they are destroyed before it.
    std::unique_ptr<SignedInClient> m_admin;
    std::unique_ptr<SignedInClient> m_employee;
    // Supplies the router that every container in this class shares, so a test that pushes a page
    // has to pop it again.
    std::unique_ptr<ScreenHost> m_host;

    // Gives each test a container of its own over the chosen account's use cases. Making it
    // already starts the first load, so a test that calls this has one list request on its way
    // without asking for it.
    std::shared_ptr<EmployeesBloc> employees(SignedInClient &client)
    {
        return EmployeesBloc::make(client.get<domain::FetchEmployeeStatusesFiltersUseCase>(),
                                   client.get<domain::FetchEmployeesUseCase>(), m_host->router);
    }
    // Says only that no load is running. A failed load can satisfy it too, so tests that need rows
    // or a clean result check hasError or the items as well.
    static bool loaded(const EmployeesState &s)
    {
        return !s.paginationModelState.isInitialLoading && !s.paginationModelState.isNextLoading;
    }

    // Reads the server's request log and keeps the inputs sent to one endpoint, in the order of
    // the log, so last() is the newest. The path is compared whole: "employee.employeeStatuses"
    // must not also collect "employee.employeeStatusesFilters", which begins with the same text.
    QList<QJsonObject> inputsOf(const char *endpoint)
    {
        QList<QJsonObject> inputs;
        for (const QJsonValue &entry : m_server.controlGet(QStringLiteral("requests")).toArray()) {
            if (entry[QStringLiteral("path")].toString() == QLatin1Char('/') + QLatin1String(endpoint))
                inputs << entry[QStringLiteral("input")].toObject();
        }
        return inputs;
    }
    QList<QJsonObject> employeeRequests() { return inputsOf("employee.employeeStatuses"); }
    // Counts log entries, not their contents. An entry without an input still adds an empty object
    // to the list, so a call that carries none is counted as well.
    int catalogueRequests() { return int(inputsOf("employee.employeeStatusesFilters").size()); }

    // A missing or unreadable field gives an invalid date, which fails the comparison with a real
    // one. QDateTime compares moments, so a value written in UTC still equals the local midnight
    // it stands for.
    static QDateTime dateOf(const QJsonObject &filter, const char *field)
    {
        return QDateTime::fromString(filter.value(QLatin1String(field)).toString(), Qt::ISODateWithMs);
    }

    // Chooses the first option of one filter through the container, as its dropdown would.
    static ui::FilterOptionMap withFirstChosen(ui::FilterOptionMap map)
    {
        // The map is a copy, so the caller's options stay unchosen. An empty map passes through
        // unchanged, and the test then fails at its check that one id was sent.
        if (!map.isEmpty())
            map.first().chosen = true;
        return map;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
        QString error;
        // The server has to be up before the clients below are made against it. On failure its own
        // error text becomes the test's message.
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_admin = std::make_unique<SignedInClient>(m_server, QString::fromLatin1(DevServerProcess::adminEmail),
                                                   QStringLiteral("EMPLOYEES-SCREEN-ADMIN"));
        m_employee = std::make_unique<SignedInClient>(m_server, QString::fromLatin1(DevServerProcess::employeeEmail),
                                                      QStringLiteral("EMPLOYEES-SCREEN-EMPLOYEE"));
        m_host = std::make_unique<ScreenHost>();
        // The Employees tab is made the active one here because
        // openingAnEmployeeHandsOverTheDatesShown later looks for the pushed page in this tab's
        // nested stack.
        m_host->router->switchTab(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
    }
    // The host is let go while the clients and the server still exist, instead of leaving it to
    // the order of the members.
    void cleanupTestCase() { m_host.reset(); }
    // Runs before each test and each data row. Popups and logged requests are cleared, so the
    // exact counts in the tests start from zero and leave out the sign-ins and earlier rows.
    void init()
    {
        m_host->clearPopups();
        m_server.send("DELETE", QStringLiteral("/dev/requests"), {});
    }

    void firstLoadAsksForTodayWithEveryListPresent()
    {
        auto bloc = employees(*m_admin);
        // Checked before the event loop has turned: the container must report its initial load
        // from the moment it is made.
        QVERIFY(bloc->state().paginationModelState.isInitialLoading);
        QTRY_VERIFY(loaded(bloc->state()));
        QVERIFY(!bloc->state().paginationModelState.hasError);
        QVERIFY(bloc->state().paginationModelState.hasData());
        QVERIFY(bloc->state().filtersState);
        // The default is a list with a single date, today at local midnight, and not a pair.
        QCOMPARE(bloc->state().filterDates, QList<QDateTime>{QDateTime(QDate::currentDate(), QTime(0, 0))});

        const QList<QJsonObject> sent = employeeRequests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("page").toInt(), 1);
        const QJsonObject filter = sent.first().value("filter").toObject();
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        // A single date is sent as both ends of the range, so one day in the state becomes
        // startDate and endDate with the same value.
        QCOMPARE(dateOf(filter, "startDate"), today);
        QCOMPARE(dateOf(filter, "endDate"), today);
        for (const char *list : {"departmentIds", "divisionIds", "unitIds", "jobPositionIds", "workFormatIds",
                                 "officeIds", "sessionStatuses"}) {
            // The isArray check is needed beside the one for emptiness: toArray() on a missing or
            // null field also gives an empty array, so the second check alone would accept a list
            // that was never sent.
            QVERIFY2(filter.value(QLatin1String(list)).isArray(), list);
            QVERIFY2(filter.value(QLatin1String(list)).toArray().isEmpty(), list);
        }

        // The three status options are named from the catalogue, in the server's order.
        QStringList names;
        // The names are gathered in the order of the option map, and comparing the lists checks
        // that order along with the texts.
        for (const auto &entry : bloc->state().filtersState->securityStatus.filterData)
            names << entry.option->name();
        QCOMPARE(names,
                 (QStringList{AppLocalization::translate(QStringLiteral("filters.securityStatusValues.secure")),
                              AppLocalization::translate(QStringLiteral("filters.securityStatusValues.insecure")),
                              AppLocalization::translate(QStringLiteral("filters.securityStatusValues.undefined"))}));
        bloc->close();
    }

    void choicesWaitForApplyWhichSendsThemOnce()
    {
        auto bloc = employees(*m_admin);
        QTRY_VERIFY(loaded(bloc->state()));
        // A copy taken before anything is chosen. The reset at the end is compared with it, so it
        // must not follow the container's state.
        const FiltersState options = *bloc->state().filtersState;
        bloc->unitFilterChange(withFirstChosen(options.unit.filterData));
        bloc->securityStatusFilterChange(withFirstChosen(options.securityStatus.filterData));
        // Opens the date picker, which closePicker then answers in place of a user.
        bloc->dateChangeAction();
        // Seven days back to today, both at midnight: on the 17th this is the 10th to the 17th,
        // eight days with both ends counted.
        const QList<QDateTime> week{QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0)),
                                    QDateTime(QDate::currentDate(), QTime(0, 0))};
        QVERIFY(m_host->closePicker(week));
        QTRY_COMPARE(bloc->state().filterDates, week);
        // Polling cannot prove that something did not happen, so the test waits a fixed time in
        // which a request sent too early would reach the log. The one request found is the first
        // load.
        QTest::qWait(400);
        QCOMPARE(employeeRequests().size(), 1);

        // The second call comes while the first one's load is running and must add no request. The
        // log then holds two: the first load and one apply.
        bloc->applyFiltersAction();
        bloc->applyFiltersAction();
        // Applying filters is reported as a next load and not as an initial one, and the flag is
        // up as soon as the call returns.
        QVERIFY(bloc->state().paginationModelState.isNextLoading);
        QTRY_VERIFY(loaded(bloc->state()));
        QTest::qWait(400);
        const QList<QJsonObject> sent = employeeRequests();
        QCOMPARE(sent.size(), 2);
        const QJsonObject filter = sent.last().value("filter").toObject();
        QCOMPARE(sent.last().value("page").toInt(), 1);
        QCOMPARE(filter.value("unitIds").toArray().size(), 1);
        QCOMPARE(filter.value("sessionStatuses").toArray().size(), 1);
        // With two dates in the state the first becomes startDate and the last endDate.
        QCOMPARE(dateOf(filter, "startDate"), week.first());
        QCOMPARE(dateOf(filter, "endDate"), week.last());
        // The options were fetched with the first load and are kept. Neither applying nor
        // resetting may ask for the catalogue again.
        QCOMPARE(catalogueRequests(), 1);

        // Reset: today again, every option kept but unchosen, page 1 reloaded.
        bloc->resetFiltersAction();
        QTRY_VERIFY(loaded(bloc->state()));
        // The third request follows the first load and the apply, so reset sends its own without
        // waiting for another apply.
        QTRY_COMPARE(employeeRequests().size(), 3);
        QCOMPARE(bloc->state().filterDates, QList<QDateTime>{QDateTime(QDate::currentDate(), QTime(0, 0))});
        // Compares the whole filter state, so an option still marked as chosen after the reset
        // would show up here.
        QCOMPARE(*bloc->state().filtersState, options);
        QVERIFY(employeeRequests().last().value("filter").toObject().value("unitIds").toArray().isEmpty());
        QCOMPARE(catalogueRequests(), 1);
        bloc->close();
    }

    void eachFilterNarrowsTheRows_data()
    {
        // This number is the index into the filters table in eachFilterNarrowsTheRows, from 0 for
        // the security status to 6 for the work format. A change of order in one place has to be
        // made in the other.
        QTest::addColumn<int>("filter");
        QTest::addColumn<Matcher>("matches");
        QTest::newRow("security status") << 0
                                         << Matcher(
                                                [](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
                                                    // Security options carry translated names that no
                                                    // employee record contains, so this row compares the
                                                    // number behind the option with the employee's
                                                    // status.
                                                    return int(e.securityStatus.status) ==
                                                           o.option->onSelectMapping().toInt();
                                                });
        QTest::newRow("job position") << 1
                                      << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
                                             return sameText(e.user.jobTitle, o);
                                         });
        QTest::newRow("unit") << 2 << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
            return sameText(e.user.unit, o);
        });
        QTest::newRow("department") << 3
                                    << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
                                           return sameText(e.user.department, o);
                                       });
        QTest::newRow("division") << 4 << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
            return sameText(e.user.division, o);
        });
        QTest::newRow("office") << 5 << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
            return sameText(e.user.officeAddress, o);
        });
        QTest::newRow("work format") << 6
                                     << Matcher([](const domain::EmployeeStatus &e, const ui::FilterOptionEntry &o) {
                                            return sameText(e.user.formatOfWork, o);
                                        });
    }
    void eachFilterNarrowsTheRows()
    {
        QFETCH(int, filter);
        QFETCH(Matcher, matches);
        auto bloc = employees(*m_admin);
        QTRY_VERIFY(loaded(bloc->state()));
        // The total over all pages, while the items below are only those of the first page.
        const int everyone = bloc->state().paginationModelState.model.paginationData.totalCount;
        const QList<domain::EmployeeStatus> unfiltered = bloc->state().paginationModelState.model.items;
        QVERIFY(!unfiltered.isEmpty());
        const FiltersState options = *bloc->state().filtersState;
        using Change = void (EmployeesBloc::*)(ui::FilterOptionMap);
        // Pairs each field of the options with the container's method that takes its changed map,
        // so one test body serves all seven filters. The order is that of the data rows.
        const std::pair<FilterState FiltersState::*, Change> filters[] = {
            {&FiltersState::securityStatus, &EmployeesBloc::securityStatusFilterChange},
            {&FiltersState::jobPosition, &EmployeesBloc::jobPositionFilterChange},
            {&FiltersState::unit, &EmployeesBloc::unitFilterChange},
            {&FiltersState::department, &EmployeesBloc::departmentFilterChange},
            {&FiltersState::division, &EmployeesBloc::divisionFilterChange},
            {&FiltersState::office, &EmployeesBloc::officeFilterChange},
            {&FiltersState::workFormat, &EmployeesBloc::workFormatFilterChange}};
        const auto [field, change] = filters[filter];
        // The option some shown employee has: the filter must keep that one and drop others.
        ui::FilterOptionMap chosen = (options.*field).filterData;
        // Picks the first option that somebody on the unfiltered page has. An arbitrary option
        // might match nobody, and an empty result would say nothing about the filter.
        const auto held = std::find_if(chosen.begin(), chosen.end(), [&](const ui::FilterOptionEntry &o) {
            return std::any_of(unfiltered.begin(), unfiltered.end(),
                               [&](const domain::EmployeeStatus &e) { return matches(e, o); });
        });
        QVERIFY2(held != chosen.end(), "no option matches anyone on the first page");
        // The iterator points into the chosen map, so this marks the option in the very map that
        // is handed to the container.
        held->chosen = true;
        const ui::FilterOptionEntry option = *held;
        ((*bloc).*change)(chosen);
        bloc->applyFiltersAction();
        QTRY_VERIFY(loaded(bloc->state()) && bloc->state().paginationModelState.model.timestamp);
        QVERIFY(!bloc->state().paginationModelState.hasError);
        const auto &page = bloc->state().paginationModelState.model;
        // The count must lie strictly between the two ends. With 30 employees, 30 would mean the
        // filter was ignored and 0 that it dropped the one known to match, so 1 to 29 pass.
        QVERIFY2(page.paginationData.totalCount > 0 && page.paginationData.totalCount < everyone,
                 qPrintable(QStringLiteral("%1 of %2").arg(page.paginationData.totalCount).arg(everyone)));
        // Without a row the loop below would pass having checked nothing.
        QVERIFY(!page.items.isEmpty());
        for (const domain::EmployeeStatus &e : page.items)
            QVERIFY2(matches(e, option), qPrintable(e.user.email));
        bloc->close();
    }

    void openingAnEmployeeHandsOverTheDatesShown()
    {
        auto bloc = employees(*m_admin);
        QTRY_VERIFY(loaded(bloc->state()));
        // Neither end is today, so a history page opened with the default date instead of the
        // range shown would fail the comparison.
        const QList<QDateTime> range{QDateTime(QDate::currentDate().addDays(-20), QTime(0, 0)),
                                     QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0))};
        bloc->dateChangeAction();
        QVERIFY(m_host->closePicker(range));
        // The range has to be in the state before the employee is opened, because that is where
        // the dates handed over come from.
        QTRY_COMPARE(bloc->state().filterDates, range);
        const qint64 id = bloc->state().paginationModelState.model.items.first().user.id;
        bloc->selectEmployeeAction(id);
        const auto stack = m_host->router->nestedStack(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
        QCOMPARE(stack.back().name, QString::fromLatin1(routes::UserDevicesHistoryRoute.name));
        const auto *args = stack.back().argsAs<UserDevicesHistoryRouteArgs>();
        // The arguments are checked before they are read, since the lookup by type yields a
        // pointer.
        QVERIFY(args);
        QCOMPARE(args->userId, id);
        QCOMPARE(args->filterDates, std::optional(range));
        // Takes the history page off the shared router again, so the next test finds the tab as
        // this one did.
        m_host->router->pop();
        bloc->close();
    }

    void anEmployeeAccountIsRefusedWithOnePopup()
    {
        auto bloc = employees(*m_employee);
        QTRY_VERIFY(bloc->state().paginationModelState.hasError);
        // A refused account gets no options at all, so the state holds no filters, not even empty
        // ones.
        QVERIFY(!bloc->state().filtersState);
        // The count starts from zero because init cleared the host's popups.
        QTRY_COMPARE(m_host->popups(), 1);
        bloc->close();
    }

    void theScreenShowsFiltersOnceTheOptionsArrive()
    {
        auto *screen = new EmployeesScreen(employees(*m_admin), {});
        screen->resize(1300, 720);
        screen->show();
        // Read before the event loop has run, so no answer can have been handled yet and the
        // filters must still be hidden.
        QVERIFY(!screen->filters()->isVisible());
        QTRY_VERIFY(screen->filters()->isVisible());
        QTRY_COMPARE(screen->form()->currentPage(), screen->form()->content());
        // One dropdown for each of the seven filters that eachFilterNarrowsTheRows goes through.
        // The date filter is separate.
        QCOMPARE(screen->filters()->dropdowns().size(), 7);
        QVERIFY(screen->filters()->dateFilter()->isVisible());
        QVERIFY(screen->form()->content()->table()->model()->rowCount() > 0);
        // The screen has no parent to delete it.
        delete screen;
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestEmployeesLive)
#include "test_employees_live.moc"
