/*
 * Sends endpoint calls as HTTP POSTs and turns each outcome into body bytes or an exception.
 * callServerEndpoint() awaits post(), which reads the key, builds the body, sends it under two
 * time limits and sorts out the answer; a failure goes through logFailedCall() and on to the
 * caller. Construction, teardown, the proxy and the lookup of endpoints by name are here too, and
 * the streaming code relies on the last two.
 */
#include "protocol/client/client.h"

#include "core/errors/error_text.h"
#include "core/errors/format_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/socket_error.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/client/module_callers.h"
#include "protocol/error_body.h"
#include "protocol/transport/web_socket_connection.h"

#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>

Q_LOGGING_CATEGORY(lcClient, "corvane.protocol.client")

namespace corvane::protocol {

namespace {

// Defers deletion to the event loop, because post() may be resumed, and finish, inside a signal of
// the reply it owns.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

} // namespace

Client::Client(QString baseUrl, std::shared_ptr<AuthenticationKeyProvider> keyProvider, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_keyProvider(keyProvider ? std::move(keyProvider) : std::make_shared<NoAuthenticationKeyProvider>())
    , m_network(new QNetworkAccessManager(this))
    , m_modules(std::make_unique<Modules>(*this))
{
}

Client::~Client()
{
    m_connectivitySubscription.cancel();
    if (m_socket) {
        // The program (or this client) is going away: the connection says so (1001) as it goes.
        m_socket->disconnect(this);
        // Deleted while the members still exist; left to QObject's child cleanup, it would outlive
        // them.
        delete m_socket.data();
    }
}

void Client::setProxy(const QNetworkProxy &proxy)
{
    // A streaming socket is given this proxy when it is created, so a change reaches only the next
    // one.
    m_network->setProxy(proxy);
}

EndpointHandle *Client::endpointNamed(const QString &fullName)
{
    // Filled on the first lookup; an endpoint added to a caller after that would not be found.
    if (m_endpointLookup.isEmpty()) {
        // The root module has no endpoints; then every module's, in the modules' order.
        for (Caller *caller : m_modules->all()) {
            for (EndpointHandle *endpoint : caller->endpoints())
                m_endpointLookup.insert(endpoint->name(), endpoint);
        }
    }
    return m_endpointLookup.value(fullName);
}

// Parameters are taken by value so that they live in the coroutine frame across the suspensions.
QCoro::Task<QByteArray> Client::post(QString endpoint, QString method, CallArguments arguments)
{
    const std::optional<QString> key = co_await m_keyProvider->get();
    const QByteArray body = buildCallBody(arguments, key, method);

    QNetworkRequest request(QUrl(m_baseUrl + endpoint));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // A redirect is an answer like any other non-200 one; the body is never re-posted elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->post(request, body));
    // Connecting has its own, shorter limit (a server that cannot be reached); the whole call has
    // the common one (a server that took the call and stalls).
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    bool timedOut = false;
    // abort() finishes the reply, so the wait below ends as if finished; the flag tells this apart
    // from other failures to connect.
    connect(&connectTimer, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    connect(reply.get(), &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    connect(reply.get(), &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    connectTimer.start(m_connectTimeout);
    const bool finished = co_await qCoro(reply.get()).waitForFinished(m_callLimit);
    connectTimer.stop();
    if (!finished) {
        reply->abort();
        throw ResponseTimeoutError(endpoint + QLatin1Char('.') + method);
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer came, for example when the connection was refused.
    if (!statusAttribute.isValid()) {
        if (timedOut)
            throw SocketError(QStringLiteral("Connection to %1 timed out").arg(reply->url().host()));
        throw SocketError(reply->errorString());
    }
    const int status = statusAttribute.toInt();
    const QByteArray bytes = reply->readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Converting to QString is what runs the decoder, so hasError() means something only after
    // this line. The check comes before the status test: a 502 whose body is not UTF-8 raises
    // FormatError.
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw FormatError(QStringLiteral("The answer of %1 is not valid UTF-8").arg(endpoint));
    if (status != 200)
        std::rethrow_exception(errorFromBody(text, status));
    co_return bytes;
}

std::exception_ptr Client::errorFromBody(const QString &body, int status)
{
    return errorFromCallBody(body, status);
}

void Client::logFailedCall(const QString &endpoint, const QString &method, std::exception_ptr error)
{
    qCDebug(lcClient).noquote() << "Failed call:" << endpoint + QLatin1Char('.') + method;
    qCDebug(lcClient).noquote() << describeException(error);
}

} // namespace corvane::protocol
