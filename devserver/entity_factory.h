#pragma once

#include "rows.h"

#include "protocol/modules.h"

namespace corvane::devserver {

class Catalogue;

// Builds the server entities from database rows.
class EntityFactory
{
public:
    // `publicBase` ("http://127.0.0.1:PORT", known once the server listens) makes the stored
    // picture paths absolute links.
    EntityFactory(const Catalogue &catalogue, const QString &publicBase)
        : m_catalogue(catalogue)
        , m_publicBase(publicBase)
    {
    }

    static QDateTime utc(qint64 msecsSinceEpoch);
    static protocol::PaginationData paginationData(qint64 page, qint64 countPerPage, qint64 totalCount);

    protocol::User user(const UserRow &u) const;
    protocol::UserDevice device(const DeviceRow &d) const;
    protocol::SessionSecurityStatus sessionSecurityStatus(const SessionRow &s) const;
    // The verdict of a device that has never connected.
    static protocol::SessionSecurityStatus noSessionSecurityStatus();
    protocol::UserSession userSession(const SessionRow &s) const;
    protocol::DeviceConnectionStatus deviceConnectionStatus(const QString &ip, std::optional<qint64> locationId,
                                                            bool isSecure, qint64 at) const;

private:
    std::optional<QString> link(const std::optional<QString> &path) const;

    const Catalogue &m_catalogue;
    const QString &m_publicBase;
};

} // namespace corvane::devserver
