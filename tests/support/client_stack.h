/*
 * Builds the client's sign-in and session objects against a development server that is already
 * listening, with a scripted browser in place of a person. ClientStack's constructor wires them
 * from the bottom up: preferences and the server client first, then the session, then Google
 * sign-in and the auth repository on top. A sign-in reaches AccountChooserBrowser through the
 * openBrowser callback, which loads the chooser page and requests the link of one account. That
 * work goes on in network callbacks, so a test has to keep an event loop running while it waits.
 */
#pragma once

#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/error_handler.h"
#include "data/auth/auth_api_provider.h"
#include "data/auth/auth_repository_impl.h"
#include "data/auth/google_sign_in_provider_impl.h"
#include "data/keycloak/keycloak_api_provider.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "data/session/server_pod_key_manager.h"
#include "data/session/session_api_provider_impl.h"
#include "data/session/session_repository_impl.h"
#include "data/user/user_provider_impl.h"
#include "platform/connectivity_observer.h"
#include "platform/data_protection.h"
#include "support/dev_server_process.h"
#include "support/scripted_connectivity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace corvane::test {

// Follows the development server's account chooser like a person clicking the account's link;
// the redirect then lands on the client's loopback listener.
class AccountChooserBrowser
{
public:
    explicit AccountChooserBrowser(QString email)
        : m_email(std::move(email))
    {
    }

    // Authorization pages opened so far; the first `silentOpens` of them are left unanswered, as a
    // user who closes the browser tab.
    QList<QUrl> opened;
    int silentOpens = 0;

    // Returns before anything is loaded, and true means only that the page counts as opened. If
    // the page does not list the account, the sign-in is simply left without an answer.
    bool open(const QUrl &url)
    {
        opened << url;
        // The URL is recorded before this check. With silentOpens at 1, the first call sees a size
        // of 1 and stops, and the second sees 2 and goes on to load the page.
        if (opened.size() <= silentOpens)
            return true;
        QNetworkReply *page = m_network.get(QNetworkRequest(url));
        QObject::connect(page, &QNetworkReply::finished, page, [this, page] {
            // The reply is still emitting its signal here, so it can only be deleted later; its
            // body stays readable until control returns to the event loop.
            page->deleteLater();
            const QRegularExpression link(
                QStringLiteral("<a href=\"([^\"]+)\">[^<]*&lt;%1&gt;").arg(QRegularExpression::escape(m_email)));
            const auto match = link.match(QString::fromUtf8(page->readAll()));
            if (!match.hasMatch())
                return;
            // The attribute is HTML-escaped, so "&amp;" has to become "&" again or the query would
            // split wrongly. Resolving against the page's own URL allows a relative link.
            QUrl href =
                page->url().resolved(QUrl(match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))));
            // Qt 6 follows redirects by default, which is what carries the answer on to the
            // client's listener.
            QNetworkReply *choice = m_network.get(QNetworkRequest(href));
            QObject::connect(choice, &QNetworkReply::finished, choice, &QObject::deleteLater);
        });
        return true;
    }

private:
    QString m_email;
    QNetworkAccessManager m_network;
};

// The client's identity and session objects wired by hand against a running development server,
// over a preferences file of the test's own.
struct ClientStack
{
    std::shared_ptr<InternetConnectionManager> connectivity =
        std::make_shared<InternetConnectionManager>(std::make_unique<ScriptedConnectivity>());
    // Default initializers run in declaration order, so connectivity has to stay declared above
    // this member.
    std::shared_ptr<ErrorHandler> errors = std::make_shared<ErrorHandler>(connectivity);
    std::shared_ptr<SharedPreferencesProvider> preferences;
    std::shared_ptr<ServerPodClientProvider> client;
    std::shared_ptr<ServerPodAuthProvider> authProvider;
    std::shared_ptr<ServerPodProvider> serverPod;
    std::shared_ptr<KeycloakApiProvider> keycloak;
    std::shared_ptr<SessionRepositoryImpl> session;
    std::shared_ptr<UserProviderImpl> users;
    // Declared before google so that it is destroyed after it: the openBrowser callback keeps a
    // plain pointer to this object.
    std::unique_ptr<AccountChooserBrowser> browser;
    std::shared_ptr<GoogleSignInProviderImpl> google;
    std::shared_ptr<AuthRepositoryImpl> auth;

    // The server's URL, port included, is read here, so the server must have been started before.
    // An empty clientSecret means the server's own; a test can pass another to present a secret
    // the server was not started with.
    ClientStack(DevServerProcess &server, const QString &preferencesPath, const QString &email,
                std::shared_ptr<platform::DataProtection> protection, const QString &clientSecret = {})
    {
        preferences = std::make_shared<SharedPreferencesProvider>(std::move(protection), preferencesPath);
        client = std::make_shared<ServerPodClientProvider>(server.url(QStringLiteral("/")).toString(),
                                                           std::make_shared<ServerPodKeyManager>(preferences));
        authProvider = std::make_shared<ServerPodAuthProvider>(client, errors);
        serverPod = std::make_shared<ServerPodProvider>(client, errors);
        const QString base = server.url(QStringLiteral("/")).toString();
        // The base URL ends in a slash, which is cut off for Keycloak, while the session API below
        // appends its path to the uncut form.
        keycloak = std::make_shared<KeycloakApiProvider>(
            base.left(base.size() - 1), clientSecret.isEmpty() ? server.clientSecret() : clientSecret, errors);
        auto sessionApi =
            std::make_shared<SessionApiProviderImpl>(base + QStringLiteral("api/v2/"), authProvider, errors);
        session = std::make_shared<SessionRepositoryImpl>(keycloak, client, sessionApi, preferences);
        std::weak_ptr<SessionRepositoryImpl> weak = session;
        // The hook holds the session weakly, so serverPod does not keep it alive. The session has
        // to exist whenever a request runs through the hook.
        serverPod->setBeforeRequestHook(
            std::function<QCoro::Task<bool>()>([weak] { return weak.lock()->isSessionValid(); }));
        users = std::make_shared<UserProviderImpl>(serverPod);

        browser = std::make_unique<AccountChooserBrowser>(email);
        GoogleSignInSettings settings;
        settings.authorizationEndpoint = server.url(QStringLiteral("/o/oauth2/v2/auth"));
        settings.tokenEndpoint = server.url(QStringLiteral("/token"));
        settings.clientId = QString::fromLatin1(DevServerProcess::googleClientId);
        // Bounds how long a sign-in waits when the browser leaves a page unanswered.
        settings.answerTimeout = std::chrono::seconds(20);
        settings.openBrowser = [b = browser.get()](const QUrl &url) { return b->open(url); };
        google = std::make_shared<GoogleSignInProviderImpl>(settings);
        auth = std::make_shared<AuthRepositoryImpl>(preferences, std::make_shared<AuthApiProviderImpl>(google), session,
                                                    users);
    }
};

} // namespace corvane::test
