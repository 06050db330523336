// The employee list's state container against a repository that answers only when told: a page
// asked for before the previous one arrived makes the older answer worthless at once.

#include "domain/employee/employee_repository.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"
#include "features/employees/employees_bloc.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"

#include <QCoroSignal>
#include <QTest>

#include <vector>

using namespace corvane;

namespace {

// Carries the one signal a pending request waits for. It needs a QObject of its own so that each
// request can be released separately.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Every list request waits for its gate; the catalogues answer at once.
class SlowEmployees : public domain::EmployeeRepository
{
public:
    // The payload is kept to check which page was asked for. The gate is shared with the waiting
    // coroutine, so it outlives any regrowth of the vector.
    struct Request
    {
        domain::FetchEmployeesPayload payload;
        std::shared_ptr<Gate> gate;
    };
    // In order of arrival and never shortened: index 0 is request number 1.
    std::vector<Request> requests;

    // Registers the request, then suspends until its gate opens. There is no return to the event
    // loop between the two, so a test that sees the request in the list can already answer it.
    QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
    fetchEmployees(domain::FetchEmployeesPayload payload) override
    {
        auto gate = std::make_shared<Gate>();
        const qint64 number = qint64(requests.size()) + 1;
        requests.push_back({payload, gate});
        auto opened = qCoro(gate.get(), &Gate::opened);
        co_await std::move(opened);
        // The one row names the request that produced it.
        domain::EmployeeStatus row;
        row.user.id = number;
        // 100 employees at 20 a page make 5 pages, so page 3 in the test is within range. The page
        // echoes the request.
        const domain::PaginationData numbers{
            .totalCount = 100, .page = payload.page, .totalPages = 5, .countPerPage = 20};
        const QList<domain::EmployeeStatus> rows{row};
        co_return domain::PaginationModel<domain::EmployeeStatus>::create(rows, numbers);
    }
    QCoro::Task<domain::EmployeeStatusesFilters> fetchEmployeeStatusesFilters() override
    {
        co_return domain::EmployeeStatusesFilters{};
    }
    // Requests can be answered in whatever order a test likes; an index not asked for yet throws.
    void answer(std::size_t index) { Q_EMIT requests.at(index).gate->opened(); }
};

} // namespace

class TestEmployeesBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page is the one expected after the action: applying or resetting filters leads to page
    // 1.
    void onlyTheNewestRequestChangesTheList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("page");
        QTest::newRow("page change") << "page" << 3;
        QTest::newRow("apply") << "apply" << 1;
        QTest::newRow("reset") << "reset" << 1;
    }

    void onlyTheNewestRequestChangesTheList()
    {
        QFETCH(QString, action);
        QFETCH(int, page);
        auto repository = std::make_shared<SlowEmployees>();
        auto bloc = EmployeesBloc::make(std::make_shared<domain::FetchEmployeeStatusesFiltersUseCase>(repository),
                                        std::make_shared<domain::FetchEmployeesUseCase>(repository), nullptr);
        // The bloc loads its first page unasked; that request is left hanging as the older one.
        QTRY_COMPARE(repository->requests.size(), std::size_t(1));

        if (action == QLatin1String("page"))
            bloc->changePage(page);
        else if (action == QLatin1String("apply"))
            bloc->applyFiltersAction();
        else
            bloc->resetFiltersAction();
        // Lets the action take effect in the state while its own request has not been sent yet.
        QCoreApplication::processEvents();
        const EmployeesState asked = bloc->state();
        QCOMPARE(asked.paginationConfigState.page, page);
        QVERIFY(asked.paginationModelState.isNextLoading);

        // The first request answers while the new one still waits for its timer: nothing moves.
        repository->answer(0);
        QCoreApplication::processEvents();
        // The whole state is compared: a stale answer let through would change the model or end
        // the loading mark.
        QCOMPARE(bloc->state(), asked);

        QTRY_COMPARE(repository->requests.size(), std::size_t(2));
        QCOMPARE(repository->requests.at(1).payload.page, page);
        repository->answer(1);
        QTRY_VERIFY(!bloc->state().paginationModelState.isNextLoading);
        const auto &shown = bloc->state().paginationModelState.model;
        QCOMPARE(shown.items.size(), 1);
        // Row id 2 marks the second request's answer; the first one's row would have id 1.
        QCOMPARE(shown.items.first().user.id, qint64(2));
        QCOMPARE(shown.paginationData.page, page);
        bloc->close();
    }

    // Ids are 64-bit on the wire: the history opened is that very person's.
    void openingAnEmployeeKeepsAnIdPastThirtyTwoBits()
    {
        // This is 2147483653, just beyond a signed 32-bit integer; cut to 32 bits it would turn
        // negative. The cast comes before the shift so that the shift itself is done in 64 bits.
        const qint64 id = (qint64(1) << 31) + 5;
        auto repository = std::make_shared<SlowEmployees>();
        auto router = std::make_shared<AppRouter>(test::withPlainPages());
        auto bloc = EmployeesBloc::make(std::make_shared<domain::FetchEmployeeStatusesFiltersUseCase>(repository),
                                        std::make_shared<domain::FetchEmployeesUseCase>(repository), router);
        bloc->selectEmployeeAction(id);
        const auto stack = router->nestedStack(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
        QVERIFY(!stack.empty());
        // Reads the arguments of the topmost page, the one the selection has just opened; they
        // must be of the history route's type.
        const auto *args = stack.back().argsAs<UserDevicesHistoryRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->userId, id);
        QTRY_COMPARE(repository->requests.size(), std::size_t(1));
        // Lets the first load finish, so that it is not left waiting at its gate when the bloc
        // closes.
        repository->answer(0);
        bloc->close();
    }
};

QTEST_MAIN(TestEmployeesBloc)
#include "test_employees_bloc.moc"
