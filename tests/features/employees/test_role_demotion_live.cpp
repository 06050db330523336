// An administrator demoted on the development server while the Employees tab is open: the next
// load is refused for lack of permissions, the client drops its administrator role, the shell
// takes the user to General and the side bar loses the Employees entry, and the server keeps
// refusing the administrator endpoints to that sign-in.

#include "core/async/sync_await.h"
#include "core/errors/post_login_layer_error_handler.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "data/device_info/device_info_service.h"
#include "data/di/employee_di.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"
#include "features/employees/employees_bloc.h"
#include "features/employees/employees_screen.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/home_window.h"
#include "support/reversible_protection.h"
#include "ui_kit/side_bar/app_side_bar.h"
#include "ui_kit/theme/app_theme.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

class TestRoleDemotionLive : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    // Holds the preferences file, and with it the stored session, for the length of the run. The
    // directory is removed with the object.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(AppLocalization::init());
        ui::AppTheme::apply(*qApp);
        // The reader factory is set before DeviceInfoService::init, so the service starts with
        // this fixed identity and not with that of the machine running the test.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("DEMOTION-SN"), QStringLiteral("uuid-d"), QStringLiteral("Model D"),
                                    QStringLiteral("PC-D")}));
        syncAwait(DeviceInfoService::init());
    }

    void demotedAdministratorOnEmployeesLandsOnGeneral()
    {
        const QString admin = QString::fromLatin1(DevServerProcess::adminEmail);
        ClientStack stack(m_server, m_dir.filePath(QStringLiteral("prefs.ini")), admin,
                          std::make_shared<ReversibleProtection>());
        // Preferences come before the sign-in, because the session is kept there and is read back
        // from them at the end of this test.
        syncAwait(stack.preferences->initialize());
        syncAwait(stack.auth->signIn());
        // The starting role is checked first. Without it, finding the user role later would not
        // show that anything had changed.
        QCOMPARE(stack.session->userRole(), domain::UserRole::admin);
        // The signed-in part's error layer: a refusal for lack of permissions drops the role.
        std::weak_ptr<SessionRepositoryImpl> session = stack.session;
        // The handler holds the session weakly, so the stack's error handling does not keep the
        // session alive by itself.
        stack.errors->addLayerHandler(std::make_shared<PostLoginLayerErrorHandler>(
            nullptr, [session]() -> QCoro::Task<> { return session.lock()->removeAdminRole(); }));

        Registry registry;
        // The provider is registered before EmployeeDI::setup, so the use cases made from this
        // registry talk to the server through the signed-in stack.
        registry.registerInstance<ServerPodProvider>(stack.serverPod);
        EmployeeDI::setup(registry);
        std::shared_ptr<EmployeesBloc> employees;
        QHash<QString, PageBuilder> pages;
        // The builder runs when the Employees page is first needed and hands the container out
        // through the captured pointer. Until then employees is null, which is why the wait
        // further down tests it first.
        pages.insert(QString::fromLatin1(routes::EmployeesRoute.name), [&](const PageContext &c) -> QWidget * {
            employees = EmployeesBloc::make(registry.get<domain::FetchEmployeeStatusesFiltersUseCase>(),
                                            registry.get<domain::FetchEmployeesUseCase>(), nullptr);
            Q_UNUSED(c);
            return new EmployeesScreen(employees, {});
        });
        // Declared after the registry and the employees pointer, so it is destroyed before them.
        // The page builder refers to both.
        HomeWindow home(stack.session, pages);
        // Looks the side bar up and counts again on each call, so the polling checks see the
        // entries as they are at that moment: three for an administrator, two after the demotion.
        auto entries = [&] { return home.window->findChild<ui::AppSideBar *>()->items().size(); };
        QTRY_COMPARE(entries(), 3);
        home.bloc->changeTab(2);
        QTRY_COMPARE(home.router->activeTabIndex(), 2);
        QTRY_VERIFY(employees && !employees->state().paginationModelState.isInitialLoading);
        // The first load must succeed as administrator, so that the later refusal can only come
        // from the demotion.
        QVERIFY(!employees->state().paginationModelState.hasError);

        // Changes the role on the server alone. The client still counts as administrator until a
        // request of its own is refused.
        const HttpResult demoted =
            m_server.control(QStringLiteral("role"), QJsonObject{{"email", admin}, {"role", "employee"}});
        QCOMPARE(demoted.status, 200);
        // Forces a new load with the filters untouched. Its refusal passes through the handler
        // added above, which removes the role from the session, and the window then follows the
        // session.
        employees->applyFiltersAction();

        QTRY_COMPARE(stack.session->userRole(), domain::UserRole::user);
        QTRY_COMPARE(home.router->activeTabIndex(), 0);
        QTRY_COMPARE(entries(), 2);
        QCOMPARE(home.bloc->state().tabIndex, 0);

        // The server goes on refusing this sign-in the administrator endpoints.
        const auto stored = syncAwait(stack.preferences->getSession());
        // The same sign-in is reused with its stored access token, so the calls below test the
        // server and not the client's own role.
        QVERIFY(stored);
        const QJsonObject page1{{"page", 1}, {"countPerPage", 20}, {"filter", QJsonValue::Null}};
        for (const char *endpoint : {"employee.employeeStatuses", "employee.employeeStatusesFilters"}) {
            // The list endpoint is called with a page as its input, the catalogue with none.
            const HttpResult refused = m_server.call(
                QString::fromLatin1(endpoint),
                QLatin1String(endpoint) == QLatin1String("employee.employeeStatuses") ? std::optional<QJsonValue>(page1)
                                                                                      : std::nullopt,
                stored->accessToken);
            QCOMPARE(refused.status, 400);
            // A missing errorType would be an undefined value, which does not equal 0, so the
            // refusal has to carry the field.
            QCOMPARE(refused.object().value("data").toObject().value("errorType"), QJsonValue(0));
        }
    }
};

QTEST_MAIN(TestRoleDemotionLive)
#include "test_role_demotion_live.moc"
