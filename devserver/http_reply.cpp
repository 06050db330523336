/*
 * Builds the replies the endpoints return. Each factory starts from a fresh HttpReply and sets
 * what differs from the struct's defaults, so JSON answers keep the default content type while
 * pages and redirects name their own. Error bodies pass through the same JSON encoder as ordinary
 * values.
 */
#include "http_reply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvane::devserver {

HttpReply HttpReply::json(const QJsonValue &value, int status)
{
    HttpReply r;
    r.status = status;
    // Scalars take the last branch: 5 is encoded as [5], then loses one byte at each end and
    // leaves 5; a text keeps its quotes.
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else // a bare scalar: QJsonDocument cannot hold one, so wrap and strip the brackets
        r.body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return r;
}

HttpReply HttpReply::encoded(QByteArray json, int status)
{
    HttpReply r;
    r.status = status;
    r.body = std::move(json);
    return r;
}

HttpReply HttpReply::html(const QString &page, int status)
{
    HttpReply r;
    r.status = status;
    r.body = page.toUtf8();
    r.contentType = "text/html; charset=utf-8";
    return r;
}

HttpReply HttpReply::redirect(const QByteArray &location)
{
    HttpReply r;
    r.status = 302;
    r.contentType = "text/plain";
    r.body = "Redirecting";
    r.addHeader("Location", location);
    return r;
}

HttpReply HttpReply::error(int status, const QString &code, const QString &message)
{
    return json(QJsonObject{{"error", code}, {"message", message}}, status);
}

} // namespace corvane::devserver
