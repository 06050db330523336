#include "features/auth/sign_in_screen.h"

#include "core/localization/app_localization.h"
#include "features/auth/sign_in_bloc.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSignInScreen, "corvane.signin")

namespace corvane {

namespace {
QString translated(const char *key)
{
    return AppLocalization::translate(QString::fromLatin1(key));
}

QLabel *centred(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

SignInScreen::SignInScreen(std::shared_ptr<SignInBloc> bloc, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("SignInScreen"));
    m_views = new QStackedLayout(this);

    m_buttonView = new QWidget(this);
    auto *buttonLayout = new QVBoxLayout(m_buttonView);
    buttonLayout->addStretch();
    QString welcome = translated("signInScreen.welcome");
    buttonLayout->addWidget(
        centred(welcome.remove(QStringLiteral("<colored>")).remove(QStringLiteral("</colored>")), m_buttonView));
    auto *button = new QPushButton(translated("signInScreen.googleAuth"), m_buttonView);
    button->setObjectName(QStringLiteral("googleAuthButton"));
    button->setAccessibleName(translated("signInScreen.googleAuth"));
    buttonLayout->addWidget(button, 0, Qt::AlignHCenter);
    buttonLayout->addStretch();
    m_views->addWidget(m_buttonView);

    m_browserView = new QWidget(this);
    auto *browserLayout = new QVBoxLayout(m_browserView);
    browserLayout->addStretch();
    auto *title = centred(translated("signInScreen.completeBrowser.title"), m_browserView);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    browserLayout->addWidget(title);
    auto *description = centred(
        translated("signInScreen.completeBrowser.description").replace(QLatin1Char('\n'), QStringLiteral("<br>")),
        m_browserView);
    description->setObjectName(QStringLiteral("completeBrowserDescription"));
    description->setTextFormat(Qt::RichText);
    description->setAccessibleName(translated("signInScreen.completeBrowser.title"));
    browserLayout->addWidget(description);
    browserLayout->addStretch();
    m_views->addWidget(m_browserView);

    if (m_bloc) {
        connect(button, &QPushButton::clicked, this, [this] { m_bloc->signInHelper(); });
        // Any link in the description brings the button back; where it points does not matter.
        connect(description, &QLabel::linkActivated, this, [this] { m_bloc->goBackToTryAgainHelper(); });
        m_subscription = m_bloc->states().subscribe([this](const SignInState &state) { render(state); });
    }
}

SignInScreen *SignInScreen::create()
{
    std::shared_ptr<SignInBloc> bloc;
    try {
        bloc = SignInBloc::create();
    } catch (const std::exception &e) {
        qCWarning(lcSignInScreen) << "sign-in is not available yet:" << e.what();
    }
    return new SignInScreen(std::move(bloc));
}

SignInScreen::~SignInScreen()
{
    m_subscription.cancel();
    if (m_bloc)
        m_bloc->close();
}

void SignInScreen::render(const SignInState &state)
{
    m_views->setCurrentWidget(state.isSigningIn ? m_browserView : m_buttonView);
}

} // namespace corvane
