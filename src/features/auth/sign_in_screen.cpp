/*
 * Builds two views in one stacked layout, the welcome text with the Google button and the browser
 * instructions, and shows one of them according to the state's sign-in flag. Presses and link
 * clicks only call the bloc; its state comes back through the subscription to render(), which
 * alone switches the views. The screen cancels the subscription and closes the bloc when it is
 * destroyed.
 */
#include "features/auth/sign_in_screen.h"

#include "core/localization/app_localization.h"
#include "features/auth/sign_in_bloc.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/text_with_highlight.h"
#include "ui_kit/controls/welcome_text_widget.h"
#include "ui_kit/footer/app_footer_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace corvane {

namespace {
// The sign-in column is as wide as the Google button reads well.
constexpr int kContentWidth = 440;
constexpr int kWelcomeToButton = 48;
constexpr int kTitleToDescription = 16;

QString translated(const char *key)
{
    return AppLocalization::translate(QString::fromLatin1(key));
}

// A fixed-width column centred in the page.
QWidget *centredColumn(QWidget *parent, QVBoxLayout *&column)
{
    // The caller gets two things: the page for the stack as the return value and, through the
    // reference, the inner layout to fill. Only the inner widget has the fixed width of 440, so
    // the page can grow with the window while the grid keeps the column in its middle.
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *content = new QWidget(page);
    content->setFixedWidth(kContentWidth);
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    grid->addWidget(content, 0, 0, Qt::AlignCenter);
    return page;
}
} // namespace

SignInScreen::SignInScreen(std::shared_ptr<SignInBloc> bloc, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("SignInScreen"));
    const auto &c = ui::colors();

    auto *page = new QWidget;
    m_views = new QStackedLayout(page);

    QVBoxLayout *buttonColumn = nullptr;
    m_buttonView = centredColumn(page, buttonColumn);
    buttonColumn->addWidget(new ui::WelcomeTextWidget(m_buttonView));
    buttonColumn->addSpacing(kWelcomeToButton);
    m_googleButton = new ui::GoogleAuthButton(translated("signInScreen.googleAuth"), [this] {
        if (m_bloc)
            m_bloc->signIn();
    });
    m_googleButton->setObjectName(QStringLiteral("googleAuthButton"));
    buttonColumn->addWidget(m_googleButton);
    // The first widget added to a QStackedLayout becomes its current one, so the page opens on the
    // button even when there is no bloc to send a state.
    m_views->addWidget(m_buttonView);

    QVBoxLayout *browserColumn = nullptr;
    m_browserView = centredColumn(page, browserColumn);
    auto *title = new ui::AppLabel(translated("signInScreen.completeBrowser.title"), ui::AppTextStyles::manrope26Bold(),
                                   c.greyText, m_browserView);
    // Without wrapping, a long translation would not break to fit the fixed column.
    title->setWordWrap(true);
    browserColumn->addWidget(title);
    browserColumn->addSpacing(kTitleToDescription);
    // Any link in the description brings the button back; where it points does not matter.
    auto *description = new ui::TextWithHighlight(
        translated("signInScreen.completeBrowser.description"), ui::AppTextStyles::manrope16Regular(), c.greyText,
        c.linkBlue, std::nullopt,
        [this](const QString &) {
            if (m_bloc)
                m_bloc->goBackToTryAgain();
        },
        m_browserView);
    description->setObjectName(QStringLiteral("completeBrowserDescription"));
    browserColumn->addWidget(description);
    m_views->addWidget(m_browserView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::AppFooterWrapperWidget(page, this));
    // Focus given to the screen as a whole goes on to the Google button.
    setFocusProxy(m_googleButton);

    // Subscribing comes last because render() uses the views and the button; a state delivered
    // during the call finds them built.
    if (m_bloc)
        m_subscription = m_bloc->states().subscribe([this](const SignInState &state) { render(state); });
}

SignInScreen *SignInScreen::create()
{
    // Each screen gets a new bloc of its own, which is why the destructor may close it.
    return new SignInScreen(SignInBloc::create());
}

SignInScreen::~SignInScreen()
{
    // Cancelled before the close, so a state emitted while the bloc closes does not call render()
    // on a screen being destroyed.
    m_subscription.cancel();
    if (m_bloc)
        m_bloc->close();
}

void SignInScreen::render(const SignInState &state)
{
    QWidget *next = state.isSigningIn ? m_browserView : m_buttonView;
    // A state that asks for the view already shown changes nothing, so it does not move the focus
    // either.
    if (m_views->currentWidget() == next)
        return;
    // Read before the switch, because hiding the old view can move the focus out of it.
    const bool hadFocus = m_views->currentWidget() && m_views->currentWidget()->isAncestorOf(focusWidget());
    m_views->setCurrentWidget(next);
    // Keyboard users land on what the new view offers.
    if (hadFocus && next == m_buttonView)
        m_googleButton->setFocus(Qt::OtherFocusReason);
}

} // namespace corvane
