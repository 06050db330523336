// The sign-in page from the keyboard and through assistive technology.

#include "core/localization/app_localization.h"
#include "domain/auth/auth_repository.h"
#include "domain/auth/sign_in_use_case.h"
#include "features/auth/sign_in_bloc.h"
#include "features/auth/sign_in_screen.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/theme/app_theme.h"

#include <QAccessible>
#include <QCoroSignal>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <QTimer>

using namespace corvane;

namespace {

// A sign-in that stays in the browser step; it counts how often it was started.
class BrowserStepRepository : public domain::AuthRepository
{
public:
    int signIns = 0;
    QCoro::Task<> signIn() override
    {
        ++signIns;
        QTimer never;
        co_await qCoro(&never, &QTimer::timeout);
    }
    QCoro::Task<bool> isAuthorized() override { co_return false; }
    QCoro::Task<> logOut() override { co_return; }
};

QAccessibleInterface *findByName(QAccessibleInterface *node, QAccessible::Role role, const QString &name, int depth = 0)
{
    if (!node || depth > 40)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *hit = findByName(node->child(i), role, name, depth + 1))
            return hit;
    }
    return nullptr;
}

} // namespace

class TestSignInScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void init()
    {
        m_repository = std::make_shared<BrowserStepRepository>();
        auto useCase = std::make_shared<domain::SignInUseCase>(m_repository);
        m_bloc = SignInBloc::make(nullptr, useCase, nullptr);
        m_screen = std::make_unique<SignInScreen>(m_bloc);
        m_screen->resize(1300, 800);
        m_screen->show();
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    }

    void cleanup()
    {
        m_screen.reset();
        m_bloc.reset();
    }

    void tabReachesGoogleButtonAndEnterSignsIn()
    {
        auto *button = m_screen->findChild<ui::GoogleAuthButton *>();
        QVERIFY(button);
        // As the window system does: the key goes to whatever holds the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_screen.get();
        QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(button->gestureArea().hasKeyboardFocus());

        QTest::keyClick(button, Qt::Key_Return);
        QTRY_COMPARE(m_repository->signIns, 1);
        // The browser step replaces the button.
        QTRY_VERIFY(!button->isVisible());
    }

    void accessibleTreeHoldsGoogleButton()
    {
        const QString label = AppLocalization::translate(QStringLiteral("signInScreen.googleAuth"));
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(m_screen.get());
        QAccessibleInterface *button = findByName(root, QAccessible::Button, label);
        QVERIFY2(button, "no button named by its visible text");
        QVERIFY(button->state().focusable);
        QVERIFY(!button->state().disabled);
        // The welcome headline is read as its own text, without markup.
        const QString welcome = AppLocalization::translate(QStringLiteral("signInScreen.welcome"));
        QVERIFY(!welcome.isEmpty());
        QVERIFY(findByName(root, QAccessible::StaticText,
                           QString(welcome).remove(QStringLiteral("<colored>")).remove(QStringLiteral("</colored>"))));
    }

    // The headline and the Google button use faces only the executable carries (no system font
    // stands in for them here): registered from the resources, they are found by family.
    void bundledFacesAreRegistered()
    {
        QVERIFY(ui::AppTheme::loadFonts());
        const QStringList families = QFontDatabase::families();
        for (const char *family : {"Manrope", "Montserrat", "Roboto"})
            QVERIFY2(families.contains(QLatin1String(family)), family);
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Montserrat"))).family(), QStringLiteral("Montserrat"));
    }

private:
    std::shared_ptr<BrowserStepRepository> m_repository;
    std::shared_ptr<SignInBloc> m_bloc;
    std::unique_ptr<SignInScreen> m_screen;
};

QTEST_MAIN(TestSignInScreen)
#include "test_sign_in_screen.moc"
