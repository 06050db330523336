/*
 * Sends plain HTTP requests and decodes their answers into JSON values. send() builds the address
 * with urlFor(), encodes the body as a form or as JSON according to the content type, and waits
 * for the reply up to the call limit. Timeouts, transport failures, statuses outside 200-299 and
 * malformed JSON each leave as an exception, which safeRequest() in the header passes to the error
 * handler. Addresses pass through loggable() before they reach a log line or an error text.
 */
#include "data/core/api_provider_core.h"

#include "core/errors/format_error.h"
#include "core/errors/http_error.h"
#include "core/errors/response_timeout_error.h"
#include "protocol/json/json_writer.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcApi, "corvane.data.http")

namespace corvane {

namespace {

// Defers deletion to the event loop: the awaiting coroutine can resume from inside one of the
// reply's own signals, where deleting it at once would be unsafe.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

QString headerValue(const ApiQueryCore::Pairs &headers, QLatin1String name)
{
    // The first match wins, and a missing header gives an empty string.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray formEncode(const ApiQueryCore::Pairs &fields)
{
    QByteArray out;
    for (const auto &[key, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // Keys and values are escaped separately, so a separator inside a value can't split a
        // field: a = "b c" and d = "e&f" become a=b%20c&d=e%26f.
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QByteArray jsonEncode(const ApiQueryCore::Pairs &fields)
{
    // The order of the fields is kept; QJsonObject would sort them.
    protocol::JsonWriter out;
    out.beginObject();
    for (const auto &[key, value] : fields) {
        out.key(key);
        out.writeString(value);
    }
    out.endObject();
    return out.take();
}

// The address as the log shows it: no user information, no query.
QString loggable(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

ApiProviderCore::ApiProviderCore(QString baseUrl, std::shared_ptr<ErrorHandler> errorHandler)
    : m_baseUrl(std::move(baseUrl))
    , m_errorHandler(std::move(errorHandler))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_callLimit(ResponseTimeoutError::callLimit)
{
}

ApiProviderCore::~ApiProviderCore() = default;

QUrl ApiProviderCore::urlFor(const QString &path) const
{
    // A path that is already a full address replaces the base.
    if (path.startsWith(QLatin1String("http:")) || path.startsWith(QLatin1String("https:")))
        return QUrl(path);
    // Base and path are joined as text; a doubled slash at the seam counts once.
    QString joined = m_baseUrl;
    // "base/" with "/x" and "base" with "x" both give "base/x"; an empty path leaves the base
    // untouched.
    if (joined.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        joined.chop(1);
    else if (!joined.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/')) && !path.isEmpty())
        joined += QLatin1Char('/');
    return QUrl(joined + path);
}

QCoro::Task<QJsonValue> ApiProviderCore::send(QByteArray method, ApiQueryCore query)
{
    const QUrl url = urlFor(query.path);
    QNetworkRequest request(url);
    QString contentType = headerValue(query.headers, QLatin1String("content-type"));
    const bool form = contentType.contains(QLatin1String("application/x-www-form-urlencoded"), Qt::CaseInsensitive);
    if (contentType.isEmpty())
        contentType = QStringLiteral("application/json; charset=utf-8");
    for (const auto &[key, value] : query.headers)
        request.setRawHeader(key.toUtf8(), value.toUtf8());
    // Set after the loop so that the JSON default is also sent when the caller gave no content
    // type.
    request.setRawHeader("Content-Type", contentType.toUtf8());
    // A redirect is an answer outside 200-299 like any other: the body (a client secret, a refresh
    // token) is never posted to a second address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray body = form ? formEncode(query.body) : jsonEncode(query.body);

    qCDebug(lcApi).noquote() << "request" << method << loggable(url);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->sendCustomRequest(request, method, body));
    if (!co_await qCoro(reply.get()).waitForFinished(m_callLimit)) {
        // Stops the transfer, which would otherwise run on after the caller has been told of the
        // timeout.
        reply->abort();
        qCDebug(lcApi).noquote() << "timeout" << method << loggable(url);
        throw ResponseTimeoutError(loggable(url));
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status code means that no HTTP answer arrived, as with a refused connection, so the error
    // carries only Qt's text.
    if (!status.isValid()) {
        qCDebug(lcApi).noquote() << "error" << method << loggable(url) << reply->errorString();
        throw HttpError(std::nullopt, reply->errorString());
    }
    const int code = status.toInt();
    qCDebug(lcApi).noquote() << "response" << code << method << loggable(url);
    if (code < 200 || code > 299) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        qCDebug(lcApi).noquote() << "error" << method << loggable(url) << code << reason;
        throw HttpError(code, reason);
    }
    const QByteArray bytes = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const bool json = type.contains(QLatin1String("json"), Qt::CaseInsensitive);
    // Other content types come back as one string, which safeRequest() then wraps under "results".
    if (!json)
        co_return QJsonValue(QString::fromUtf8(bytes));
    if (bytes.trimmed().isEmpty())
        co_return QJsonValue(QJsonValue::Null);
    QJsonParseError error{};
    // QJsonDocument accepts only an object or array at the top level, so the body is wrapped in an
    // array to allow bare values: 5 parses as [5] and gives 5. The size check rejects a body such
    // as 1,2, which would parse as two elements.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw FormatError(QStringLiteral("The answer of %1 is not valid JSON").arg(loggable(url)));
    co_return doc.array().at(0);
}

} // namespace corvane
