#include "data/auth/google_sign_in_provider_impl.h"

#include "core/async/detach.h"
#include "core/errors/response_timeout_error.h"
#include "core/localization/app_localization.h"
#include "data/auth/google_sign_in_error.h"
#include "data/auth/loopback_redirect_receiver.h"
#include "data/auth/pkce.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcGoogle, "corvane.google")

namespace corvane {

namespace {
QString answerPage()
{
    const QString text = AppLocalization::translate(QStringLiteral("signInScreen.returnToApp")).toHtmlEscaped();
    return QStringLiteral(
               "<!doctype html><html><head><meta charset=\"utf-8\"><title>Corvane</title></head>"
               "<body style=\"font-family:sans-serif;text-align:center;margin-top:20vh\"><p>%1</p></body></html>")
        .arg(text);
}
// The "error" of a redirect is whatever the caller of the loopback address put there; it reaches a
// popup, so only the characters of an OAuth error code pass, and not many of them.
QString plainErrorCode(const QString &raw)
{
    constexpr qsizetype kMaxLength = 64;
    QString out;
    for (const QChar c : raw) {
        if (out.size() >= kMaxLength)
            break;
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                             c == QLatin1Char('-') || c == QLatin1Char('.');
        out += allowed ? c : QLatin1Char('_');
    }
    return out;
}
} // namespace

GoogleSignInProviderImpl::GoogleSignInProviderImpl(GoogleSignInSettings settings)
    : m_settings(std::move(settings))
{
}

QCoro::Task<> GoogleSignInProviderImpl::initialise()
{
    // Nothing to fetch up front; a missing client id is reported when a sign-in is attempted, so
    // that a bad deployment still reaches the sign-in screen and says what is wrong.
    // The code exchange posts the verifier (and a secret where one is configured): never to a
    // second address.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    co_return;
}

QCoro::Task<std::optional<GoogleAccount>> GoogleSignInProviderImpl::signIn()
{
    // Every attempt starts signed out, so the account chooser is shown.
    detach(signOut(), QStringLiteral("Google sign-out"));

    // One attempt at a time: a new press ends the one still waiting for the browser, so its
    // listener closes and a late answer to it reaches nobody.
    if (m_waiting)
        m_waiting->cancel();
    const quint64 attempt = ++m_attempts;

    if (m_settings.clientId.isEmpty())
        throw GoogleSignInError(QStringLiteral("Google sign-in is not configured: googleClientId is empty"));

    const QString verifier = pkce::randomUrlSafeText();
    const QString state = pkce::randomUrlSafeText();
    LoopbackRedirectReceiver receiver(answerPage(), state);
    receiver.listen();
    m_waiting = &receiver;
    const QUrl redirectUri = receiver.redirectUri();

    QUrl authorization = m_settings.authorizationEndpoint;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri.toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("code_challenge"), pkce::s256Challenge(verifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    authorization.setQuery(query);

    if (!m_settings.openBrowser || !m_settings.openBrowser(authorization))
        throw GoogleSignInError(QStringLiteral("Google sign-in: the browser could not be opened"));

    const QUrlQuery answer = co_await receiver.waitForRedirect(m_settings.answerTimeout);
    receiver.close();

    // The receiver only hands over a redirect that carries this attempt's state.
    if (answer.hasQueryItem(QStringLiteral("error")))
        throw GoogleSignInError(
            QStringLiteral("Google sign-in failed: %1")
                .arg(plainErrorCode(answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded))));
    const QString code = answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        co_return std::nullopt;

    const std::optional<GoogleAccount> account = co_await exchangeCode(code, redirectUri, verifier);
    // A newer attempt started while this one exchanged its code: that one is the user's choice now.
    if (attempt != m_attempts)
        throw GoogleSignInCancelled(QStringLiteral("Google sign-in: replaced by a newer attempt"));
    m_account = account;
    co_return account;
}

QCoro::Task<std::optional<GoogleAccount>> GoogleSignInProviderImpl::exchangeCode(QString code, QUrl redirectUri,
                                                                                 QString verifier)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), code);
    form.addQueryItem(QStringLiteral("redirect_uri"), redirectUri.toString());
    form.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    if (!m_settings.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_settings.clientSecret);
    form.addQueryItem(QStringLiteral("code_verifier"), verifier);

    QNetworkRequest request(m_settings.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = form.toString(QUrl::FullyEncoded).toUtf8();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.post(request, body),
                                                                    [](QNetworkReply *r) { r->deleteLater(); });
    if (!co_await qCoro(reply.get()).waitForFinished(ResponseTimeoutError::callLimit)) {
        reply->abort();
        throw GoogleSignInError(QStringLiteral("Google sign-in: the token endpoint did not answer in time"));
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        // The answer body may echo what was sent; only the status and Qt's text are logged.
        qCWarning(lcGoogle) << "token endpoint answered" << status << reply->errorString();
        throw GoogleSignInError(status == 0
                                    ? QStringLiteral("Google sign-in: %1").arg(reply->errorString())
                                    : QStringLiteral("Google sign-in: the token endpoint answered %1").arg(status));
    }
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    const QJsonValue accessToken = doc.object().value(QStringLiteral("access_token"));
    if (!accessToken.isString() || accessToken.toString().isEmpty())
        throw GoogleSignInError(QStringLiteral("Google sign-in: the token endpoint's answer holds no access token"));
    GoogleAccount account{accessToken.toString(), std::nullopt};
    co_return account;
}

QCoro::Task<> GoogleSignInProviderImpl::signOut()
{
    // Google keeps its own browser session; signing out here forgets the account on this computer.
    m_account.reset();
    co_return;
}

} // namespace corvane
