// The state container every paged list shares, over a tiny list whose pages arrive only when the
// test lets them: which answer may still change what the screen shows.

#include "features/paged_list/paged_list_bloc.h"
#include "features/paged_list/paged_list_state.h"

#include <QCoroSignal>
#include <QTest>

#include <vector>

using namespace corvane;

namespace {

class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

struct TinyState : PagedListState<TinyState, int>
{
    bool operator==(const TinyState &) const = default;
};

// Each request waits for its gate; its page holds one item, the request's number.
class TinyList : public PagedListBloc<TinyState, int>
{
public:
    struct Request
    {
        int page;
        std::shared_ptr<Gate> gate;
    };

    static std::shared_ptr<TinyList> make()
    {
        std::shared_ptr<TinyList> bloc(new TinyList);
        bloc->refresh();
        return bloc;
    }

    void answer(std::size_t index) { Q_EMIT requests.at(index).gate->opened(); }
    std::vector<Request> requests;

protected:
    TinyList()
        : PagedListBloc(TinyState{}, nullptr)
    {
    }
    QCoro::Task<> handle(PagedListEvent event) override
    {
        return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
    }
    QCoro::Task<domain::PaginationModel<int>> fetch(const TinyState &state) override
    {
        auto gate = std::make_shared<Gate>();
        const int number = int(requests.size()) + 1;
        const int page = state.paginationConfigState.page;
        requests.push_back({page, gate});
        auto opened = qCoro(gate.get(), &Gate::opened);
        co_await std::move(opened);
        const domain::PaginationData numbers{.totalCount = 100, .page = page, .totalPages = 5, .countPerPage = 20};
        co_return domain::PaginationModel<int>::create(QList<int>{number}, numbers);
    }
};

} // namespace

class TestPagedListBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second load started while the first is on its way: the first answer is worthless at once,
    // and for a page change already during the wait for the timer.
    void onlyTheNewestLoadChangesTheState_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("page");
        QTest::newRow("page change") << "page" << 3;
        QTest::newRow("refresh") << "refresh" << 1;
        QTest::newRow("dates cleared") << "clear" << 1;
    }

    void onlyTheNewestLoadChangesTheState()
    {
        QFETCH(QString, action);
        QFETCH(int, page);
        auto bloc = TinyList::make();
        QCOMPARE(bloc->requests.size(), std::size_t(1));

        if (action == QLatin1String("page"))
            bloc->changePage(page);
        else if (action == QLatin1String("refresh"))
            bloc->refresh();
        else
            bloc->dateClearAction();
        const TinyState asked = bloc->state();
        QCOMPARE(asked.paginationConfigState.page, page);

        bloc->answer(0);
        QCoreApplication::processEvents();
        QCOMPARE(bloc->state(), asked);

        QTRY_COMPARE(bloc->requests.size(), std::size_t(2));
        QCOMPARE(bloc->requests.at(1).page, page);
        bloc->answer(1);
        QTRY_COMPARE(bloc->state().paginationModelState.model.items, QList<int>{2});
        const auto &list = bloc->state().paginationModelState;
        QVERIFY(!list.isInitialLoading && !list.isNextLoading && !list.hasError);
        QCOMPARE(list.model.paginationData.page, page);
        bloc->close();
    }

    // Page changes in a burst load once, the last page asked for.
    void pageChangesInABurstLoadTheLastOnce()
    {
        auto bloc = TinyList::make();
        bloc->answer(0);
        for (int page : {2, 3, 4})
            bloc->changePage(page);
        QTRY_COMPARE(bloc->requests.size(), std::size_t(2));
        QTest::qWait(2 * DebounceTimer::defaultDelayMs);
        QCOMPARE(bloc->requests.size(), std::size_t(2));
        QCOMPARE(bloc->requests.at(1).page, 4);
        bloc->answer(1);
        QTRY_COMPARE(bloc->state().paginationModelState.model.items, QList<int>{2});
        bloc->close();
    }

    // Once the screen closed, neither an answer nor a waiting page change does anything.
    void aClosedContainerIgnoresLateResults()
    {
        auto bloc = TinyList::make();
        const TinyState loading = bloc->state();
        QVERIFY(loading.paginationModelState.isInitialLoading);
        bloc->close();
        bloc->answer(0);
        QCOMPARE(bloc->state(), loading);

        auto paging = TinyList::make();
        paging->answer(0);
        const TinyState shown = paging->state();
        paging->changePage(2);
        paging->close();
        QTest::qWait(2 * DebounceTimer::defaultDelayMs);
        QCOMPARE(paging->requests.size(), std::size_t(1));
        QCOMPARE(paging->state().paginationModelState.model, shown.paginationModelState.model);
    }
};

QTEST_MAIN(TestPagedListBloc)
#include "test_paged_list_bloc.moc"
