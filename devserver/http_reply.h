#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace corvane::devserver {

// One answer of any of the parties, written by DevHttpServer.
struct HttpReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    // Extra facts for the request log (never secrets).
    QJsonObject note;

    void addHeader(const QByteArray &key, const QByteArray &value) { headers.append(qMakePair(key, value)); }

    static HttpReply json(const QJsonValue &value, int status = 200);
    // JSON text already encoded (entities keep their field order this way).
    static HttpReply encoded(QByteArray json, int status = 200);
    static HttpReply html(const QString &page, int status = 200);
    static HttpReply redirect(const QByteArray &location);
    // The plain error body of this stack: {"error": code, "message": text}.
    static HttpReply error(int status, const QString &code, const QString &message);
};

} // namespace corvane::devserver
