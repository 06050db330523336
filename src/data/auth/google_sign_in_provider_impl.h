#pragma once

#include "data/auth/google_sign_in_provider.h"
#include "data/auth/loopback_redirect_receiver.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>

namespace corvane {

struct GoogleSignInSettings
{
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    QString clientId;
    // Google issues desktop clients a secret that is not secret; sent only when configured.
    QString clientSecret;
    std::chrono::milliseconds answerTimeout = std::chrono::seconds(60);
    // Opens the authorization page; the system browser in the product, a scripted one in tests.
    std::function<bool(const QUrl &)> openBrowser;
};

// Google sign-in for a desktop app through the system browser: the authorization code flow with
// PKCE (S256) and a random state, answered on a loopback port that is open only for the attempt
// (RFC 8252). Asks for openid, email and profile and always shows the account chooser. A new
// sign-in cancels one still under way (GoogleSignInCancelled), so only one attempt ever runs.
class GoogleSignInProviderImpl : public GoogleSignInProvider
{
public:
    explicit GoogleSignInProviderImpl(GoogleSignInSettings settings);

    QCoro::Task<> initialise() override;
    QCoro::Task<std::optional<GoogleAccount>> signIn() override;
    QCoro::Task<> signOut() override;

    const std::optional<GoogleAccount> &currentAccount() const { return m_account; }

private:
    QCoro::Task<std::optional<GoogleAccount>> exchangeCode(QString code, QUrl redirectUri, QString verifier);

    GoogleSignInSettings m_settings;
    QNetworkAccessManager m_network;
    std::optional<GoogleAccount> m_account;
    // The listener of the attempt that waits for the browser, if any, and how many attempts began.
    QPointer<LoopbackRedirectReceiver> m_waiting;
    quint64 m_attempts = 0;
};

} // namespace corvane
