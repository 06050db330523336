#pragma once

#include "rows.h"

#include "protocol/modules.h"

namespace corvane::devserver {

class Catalogue;

// Builds the server entities from database rows.
class EntityFactory
{
public:
    explicit EntityFactory(const Catalogue &catalogue)
        : m_catalogue(catalogue)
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
    const Catalogue &m_catalogue;
};

} // namespace corvane::devserver
