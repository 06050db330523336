#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::devserver {

class DevDatabase;

// Decides what the server says about a connection: the address it sees, where that address is
// (the seeded address table; unknown addresses have no location) and whether it is secure (the
// address lies in one of the configured secure networks).
class ConnectionJudge
{
public:
    ConnectionJudge(const DevDatabase &db, const QStringList &secureNetworks, const QString &loopbackSeenAs);

    QString seenAddress(const QHostAddress &peer) const;
    std::optional<qint64> locationOf(const QString &ip) const;
    bool isSecure(const QString &ip) const;
    // The location of these names, added to the tables when new.
    qint64 ensureLocation(const QString &city, const QString &country, const QString &countryCode) const;

private:
    const DevDatabase &m_db;
    QList<QPair<QHostAddress, int>> m_secureNetworks;
    QString m_loopbackSeenAs;
};

} // namespace corvane::devserver
