#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUrlQuery>

namespace corvane::devserver {

// What the parties see of an HTTP request.
struct DevRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray body;
    QByteArray contentType;
    QByteArray host;
    QHostAddress remoteAddress;
};

} // namespace corvane::devserver
