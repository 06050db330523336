#pragma once

#include "core/streams/value_stream.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace corvane {

namespace ui {
class GoogleAuthButton;
}
class SignInBloc;
struct SignInState;

// The sign-in page: the Google button, or, while the browser step runs, what to do there with a
// link back to the button.
class SignInScreen : public QWidget
{
    Q_OBJECT

public:
    // Without a container (none registered yet) the page shows the button and does nothing.
    explicit SignInScreen(std::shared_ptr<SignInBloc> bloc, QWidget *parent = nullptr);
    ~SignInScreen() override;

    // With the container from the registry; a registry without the pre-auth services throws.
    static SignInScreen *create();

private:
    void render(const SignInState &state);

    std::shared_ptr<SignInBloc> m_bloc;
    Subscription m_subscription;
    QStackedLayout *m_views = nullptr;
    QWidget *m_buttonView = nullptr;
    QWidget *m_browserView = nullptr;
    ui::GoogleAuthButton *m_googleButton = nullptr;
};

} // namespace corvane
