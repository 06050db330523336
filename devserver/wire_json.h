#pragma once

#include "rows.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace corvane::devserver {

class Catalogue;

// The JSON forms of the server entities built from database rows.
class WireJson
{
public:
    explicit WireJson(const Catalogue &catalogue) : m_catalogue(catalogue) {}

    static QString dateTime(qint64 msecsSinceEpoch);
    static QJsonObject paginationData(qint64 page, qint64 countPerPage, qint64 totalCount);
    static QJsonObject envelope(const QString &className, const QJsonValue &data);
    static QJsonObject serverException(const QString &message, int errorType);

    QJsonObject user(const UserRow &u) const;
    QJsonObject device(const DeviceRow &d) const;
    QJsonObject sessionSecurityStatus(const SessionRow &s) const;
    // The verdict of a device that has never connected.
    static QJsonObject noSessionSecurityStatus();
    QJsonObject userSession(const SessionRow &s) const;
    QJsonObject deviceConnectionStatus(const QString &ip, const QJsonValue &location, bool isSecure,
                                       qint64 at) const;

private:
    const Catalogue &m_catalogue;
};

} // namespace corvane::devserver
