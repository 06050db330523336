#pragma once

#include "core/errors/error_handler.h"
#include "data/core/api_query_core.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace corvane {

// Base of the providers that speak plain HTTP (the identity provider, the session API). Bodies are
// JSON unless the query's content type says form-encoded; answers 200-299 succeed; every failure,
// of the request or of decoding the answer, goes through ErrorHandler. Requests and their outcome
// are logged (method, address, status, error), never headers or bodies.
class ApiProviderCore
{
public:
    ApiProviderCore(QString baseUrl, std::shared_ptr<ErrorHandler> errorHandler);
    virtual ~ApiProviderCore();

    template<class T> using FromJson = std::function<T(const QJsonObject &)>;

    template<class T> QCoro::Task<T> post(ApiQueryCore query, FromJson<T> fromJson)
    {
        return safeRequest<T>(send(QByteArrayLiteral("POST"), std::move(query)), std::move(fromJson));
    }

    const QString &baseUrl() const { return m_baseUrl; }
    // A call without a complete answer by then fails with ResponseTimeoutError ("server not responding").
    void setCallLimit(std::chrono::milliseconds limit) { m_callLimit = limit; }

protected:
    // Waits for the answer; an answer that is not a JSON object reaches `fromJson` as
    // {"results": answer}.
    template<class T> QCoro::Task<T> safeRequest(QCoro::Task<QJsonValue> request, FromJson<T> fromJson)
    {
        try {
            const QJsonValue body = co_await std::move(request);
            if (body.isObject())
                co_return fromJson(body.toObject());
            QJsonObject wrapped;
            wrapped.insert(QStringLiteral("results"), body);
            co_return fromJson(wrapped);
        } catch (...) {
            m_errorHandler->handleError(std::current_exception());
        }
    }

    // Sends the request and answers its decoded body. Throws HttpError for a failed request or an
    // answer outside 200-299, FormatError for an answer that says JSON but is not.
    QCoro::Task<QJsonValue> send(QByteArray method, ApiQueryCore query);

    QUrl urlFor(const QString &path) const;

private:
    QString m_baseUrl;
    std::shared_ptr<ErrorHandler> m_errorHandler;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::chrono::milliseconds m_callLimit;
};

} // namespace corvane
