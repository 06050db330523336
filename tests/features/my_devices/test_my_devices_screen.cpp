// My devices as the user sees it: the page chosen for each state (an empty list is the empty page
// with its retry, never an empty table), the row colours and badges, and a tap on a row.
#include "core/localization/app_localization.h"
#include "domain/device/device_repository.h"
#include "domain/device/fetch_my_devices_use_case.h"
#include "features/my_devices/my_devices_bloc.h"
#include "features/my_devices/my_devices_screen.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/app_table_model.h"
#include "ui_kit/table/app_table_view.h"
#include "ui_kit/table/page_state.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>

using namespace corvane;

Q_DECLARE_METATYPE(domain::SecurityStatus)

namespace {

// The user's devices as a list the test sets; each load answers with the list as it is then.
class ListedDevices : public domain::DeviceRepository
{
public:
    QList<domain::DeviceStatus> devices;
    int loads = 0;

    QCoro::Task<QList<domain::DeviceStatus>> fetchMyDevices() override
    {
        ++loads;
        co_return devices;
    }
    QCoro::Task<domain::PaginationModel<domain::DeviceSession>> fetchMySessions(domain::FetchMySessionsPayload) override
    {
        co_return {};
    }
    QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetchUserSessions(domain::FetchUserSessionsPayload) override
    {
        co_return {};
    }
};

domain::DeviceStatus device(qint64 id, domain::SecurityStatus status)
{
    domain::DeviceStatus d;
    d.device.id = id;
    d.device.name = QStringLiteral("PC-%1").arg(id);
    d.device.model = QStringLiteral("Model %1").arg(id);
    d.device.system = domain::OperatingSystem::android;
    d.device.serialNumber = QStringLiteral("SN-%1").arg(id, 6, 10, QLatin1Char('0'));
    d.device.addedDate = QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addDays(id);
    d.device.lastUpdated = d.device.addedDate.addDays(30);
    d.securityStatus = status;
    return d;
}

} // namespace

class TestMyDevicesScreen : public QObject
{
    Q_OBJECT

    std::shared_ptr<ListedDevices> m_repository;

    MyDevicesScreen *screen()
    {
        auto bloc = MyDevicesBloc::make(std::make_shared<domain::FetchMyDevicesUseCase>(m_repository), nullptr);
        auto *s = new MyDevicesScreen(bloc);
        s->resize(1100, 700);
        s->show();
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
    }
    void init() { m_repository = std::make_shared<ListedDevices>(); }

    void noDevicesShowsTheEmptyPageWhoseButtonLoadsAgain()
    {
        std::unique_ptr<MyDevicesScreen> s(screen());
        QTRY_VERIFY(qobject_cast<ui::PageState *>(s->currentPage()));
        QCOMPARE(s->table()->model()->rowCount(), 0);
        auto *retry = s->currentPage()->findChild<ui::AppButton *>();
        QVERIFY(retry);
        m_repository->devices = {device(1, domain::SecurityStatus::secure)};
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Space);
        QTRY_COMPARE(s->currentPage()->findChild<ui::AppTable *>(), s->table());
        QCOMPARE(m_repository->loads, 2);
    }

    void rows_data()
    {
        QTest::addColumn<domain::SecurityStatus>("status");
        QTest::addColumn<bool>("redRow");
        QTest::newRow("secure") << domain::SecurityStatus::secure << false;
        QTest::newRow("insecure") << domain::SecurityStatus::insecure << true;
        QTest::newRow("undefined") << domain::SecurityStatus::undefined << false;
    }
    void rows()
    {
        QFETCH(domain::SecurityStatus, status);
        QFETCH(bool, redRow);
        // The row under test sits second, where the alternating colour would otherwise be a stripe.
        m_repository->devices = {device(1, domain::SecurityStatus::secure), device(2, status)};
        std::unique_ptr<MyDevicesScreen> s(screen());
        QTRY_COMPARE(s->table()->model()->rowCount(), 2);
        const QModelIndex second = s->table()->model()->index(1, 0);
        QCOMPARE(second.data(Qt::BackgroundRole).value<QColor>() == ui::colors().lightRed, redRow);
        QVERIFY(s->table()->model()->index(1, 0).data(ui::AppTableModel::TappableRole).toBool());
    }

    // A long list stays reachable at the window's default height: the table keeps to the page and
    // its rows scroll to the last one. A short list keeps the table exactly as tall as its rows.
    void longListScrollsToItsLastRow_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("three devices") << 3 << false;
        QTest::newRow("fifteen devices") << 15 << true;
    }
    void longListScrollsToItsLastRow()
    {
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        for (int i = 1; i <= count; ++i)
            m_repository->devices << device(i, i % 4 == 0 ? domain::SecurityStatus::insecure
                                                          : domain::SecurityStatus::secure);
        std::unique_ptr<MyDevicesScreen> s(screen());
        // The page below the header and above the footer of a 1300 × 800 window.
        s->resize(1300 - 246, 800 - 76 - 60);
        QTRY_COMPARE(s->table()->model()->rowCount(), count);
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ui::AppTable *table = s->table();
        QVERIFY(table->geometry().bottom() < s->height());
        QScrollBar *bar = table->view()->verticalScrollBar();
        QCOMPARE(bar->maximum() > 0, scrolls);
        if (!scrolls)
            QCOMPARE(table->height(), 36 + 60 * count + 2);

        // Where the keyboard's End (or a scroll to the bottom) goes, the last row is in full view.
        table->view()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table->view(), Qt::Key_End);
        const QRect last = table->view()->visualRect(table->model()->index(count - 1, 1));
        QVERIFY(table->view()->viewport()->rect().contains(last));
#ifdef CORVANE_SCREENSHOT_DIR
        if (scrolls) {
            QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
            s->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/my-devices-scrolled-to-last-row.png"));
        }
#endif
    }
};

QTEST_MAIN(TestMyDevicesScreen)
#include "test_my_devices_screen.moc"
