// Pages through every page of the demo company's employees and back, ten times, on the real
// Employees screen (offscreen, 1300 × 800, pictures included) against the development server, and
// prints how much the process grew after the first pass: pictures, rows and pages must not pile up.
// It also times each page of the first pass from the answer (the state that ends the loading) to the
// end of the table's first paint after it (20 rows: flags, avatars or their placeholder pictures); the
// first page is painted with every picture cache cold.
//
//   employees_paging rss_growth_kb=G pages=P passes=10 first_page_paint_us=F page_paint_median_us=M
#include "support/signed_in_client.h"

#include "core/localization/app_localization.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"
#include "features/employees/employees_bloc.h"
#include "features/employees/employees_screen.h"
#include "navigation/app_router.h"
#include "support/plain_pages.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0;
}

bool settled(const EmployeesBloc &bloc)
{
    const auto &list = bloc.state().paginationModelState;
    return !list.isInitialLoading && !list.isNextLoading;
}

// From the answer to the end of the next paint of the table: armed when the loading ends, read when
// the paint event has been handled (a zero timer runs after the paint finishes).
class PaintClock : public QObject
{
public:
    void arm()
    {
        m_clock.start();
        m_armed = true;
    }
    std::vector<qint64> samples;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint) {
            m_armed = false;
            QTimer::singleShot(0, this, [this] { samples.push_back(m_clock.nsecsElapsed() / 1000); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
    bool m_armed = false;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppLocalization::init();
    ui::AppTheme::apply(app);

    test::DevServerProcess server;
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "employees_paging: %s\n", qPrintable(error));
        return 1;
    }
    test::SignedInClient admin(server, QString::fromLatin1(test::DevServerProcess::adminEmail),
                               QStringLiteral("BENCH-PAGING"));
    auto router = std::make_shared<AppRouter>(test::withPlainPages());
    auto bloc = EmployeesBloc::make(admin.get<domain::FetchEmployeeStatusesFiltersUseCase>(),
                                    admin.get<domain::FetchEmployeesUseCase>(), router);
    PaintClock paintClock;
    bool wasSettled = settled(*bloc);
    const auto clockSubscription = bloc->states().subscribe([&](const EmployeesState &) {
        const bool now = settled(*bloc);
        if (now && !wasSettled)
            paintClock.arm();
        wasSettled = now;
    });
    auto *screen = new EmployeesScreen(bloc, {});
    for (QTableView *table : screen->findChildren<QTableView *>())
        table->viewport()->installEventFilter(&paintClock);
    screen->resize(1300, 800);
    screen->show();
    if (!QTest::qWaitFor([&] { return settled(*bloc); }, 20000))
        return 1;
    const int pages = bloc->state().paginationModelState.model.paginationData.totalPages;

    bool stalled = false;
    const auto visit = [&](int page) {
        bloc->changePage(page);
        stalled = !QTest::qWaitFor([&] { return settled(*bloc); }, 20000) || stalled;
        // Let the pictures of the page arrive and paint.
        QTest::qWait(150);
    };
    const auto pass = [&] {
        for (int p = 2; p <= pages; ++p)
            visit(p);
        for (int p = pages - 1; p >= 1; --p)
            visit(p);
    };

    constexpr int kPasses = 10;
    pass();
    const long afterFirst = residentKb();
    std::vector<qint64> firstPass = paintClock.samples;
    for (int i = 1; i < kPasses; ++i)
        pass();
    const long atEnd = residentKb();
    if (stalled || bloc->state().paginationModelState.hasError) {
        std::fprintf(stderr, "employees_paging: a page did not load\n");
        return 1;
    }

    const qint64 firstPage = firstPass.empty() ? -1 : firstPass.front();
    std::sort(firstPass.begin(), firstPass.end());
    const qint64 median = firstPass.empty() ? -1 : firstPass[firstPass.size() / 2];
    std::printf("employees_paging rss_growth_kb=%ld pages=%d passes=%d images_cached_kb=%d first_page_paint_us=%lld "
                "page_paint_median_us=%lld\n",
                atEnd - afterFirst, pages, kPasses, ui::NetworkImageCache::instance().cachedCostKb(),
                static_cast<long long>(firstPage), static_cast<long long>(median));
    delete screen;
    return 0;
}
