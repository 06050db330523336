/*
 * Turns database rows into the protocol entities sent to clients. Ids of positions, offices, org
 * units and locations are resolved through the catalogue, millisecond times go through utc, and
 * stored picture paths go through link. userSession builds on sessionSecurityStatus, so a session
 * looks the same alone and inside a list.
 */
#include "entity_factory.h"

#include "catalogue.h"

namespace corvane::devserver {

QDateTime EntityFactory::utc(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
}

// Rounds the page count up: 41 items at 20 a page give (41 + 19) / 20 = 3, 40 give 2, and 0 give
// 0. countPerPage must be above zero, as it is the divisor.
protocol::PaginationData EntityFactory::paginationData(qint64 page, qint64 countPerPage, qint64 totalCount)
{
    protocol::PaginationData p;
    p.page = page;
    p.totalPages = (totalCount + countPerPage - 1) / countPerPage;
    p.totalCount = totalCount;
    p.countPerPage = countPerPage;
    return p;
}

protocol::User EntityFactory::user(const UserRow &u) const
{
    protocol::User e;
    e.id = u.id;
    e.hrmId = u.hrmId;
    e.email = u.email;
    e.firstNameRu = u.firstNameRu;
    e.firstNameEn = u.firstNameEn;
    e.lastNameRu = u.lastNameRu;
    e.lastNameEn = u.lastNameEn;
    e.professionalLevel = m_catalogue.professionalLevel(u.professionalLevelId);
    e.jobPosition = m_catalogue.jobPosition(u.jobPositionId);
    e.workFormat = m_catalogue.workFormat(u.workFormatId);
    e.office = m_catalogue.office(u.officeId);
    e.department = m_catalogue.orgUnit(u.departmentId);
    e.unit = m_catalogue.orgUnit(u.unitId);
    e.division = m_catalogue.orgUnit(u.divisionId);
    e.linkProfilePicture = link(u.picture);
    e.linkProfilePictureMini = link(u.pictureMini);
    e.createdAt = utc(u.createdAt);
    e.updatedAt = utc(u.updatedAt);
    return e;
}

// A path such as "/p/7.png" gets the public base put in front, while a full link or an absent path
// comes back unchanged. The base is held by reference and read at each call, so its string must
// outlive the factory.
std::optional<QString> EntityFactory::link(const std::optional<QString> &path) const
{
    if (path && path->startsWith('/'))
        return m_publicBase + *path;
    return path;
}

protocol::UserDevice EntityFactory::device(const DeviceRow &d) const
{
    protocol::UserDevice e;
    e.id = d.id;
    e.name = d.name;
    e.serialNumber = d.serialNumber;
    e.udid = d.udid;
    e.model = d.model;
    // Cast by number: the stored system values have to match protocol::OperatingSystem.
    e.system = static_cast<protocol::OperatingSystem>(d.system);
    e.isDefault = d.isDefault;
    e.addedAt = utc(d.addedAt);
    e.lastUpdated = utc(d.lastUpdated);
    return e;
}

protocol::SessionSecurityStatus EntityFactory::sessionSecurityStatus(const SessionRow &s) const
{
    protocol::SessionSecurityStatus e;
    // Openness isn't stored on its own; it follows from the missing closing time.
    e.open = !s.closedAt.has_value();
    e.status = static_cast<protocol::SecurityStatus>(s.status);
    e.ip = s.ip;
    e.location = m_catalogue.location(s.locationId);
    return e;
}

protocol::SessionSecurityStatus EntityFactory::noSessionSecurityStatus()
{
    protocol::SessionSecurityStatus e;
    e.open = false;
    e.status = protocol::SecurityStatus::undefined;
    return e;
}

protocol::UserSession EntityFactory::userSession(const SessionRow &s) const
{
    protocol::UserSession e;
    e.id = s.id;
    e.userDeviceSessionId = s.deviceSessionId;
    e.securityStatus = sessionSecurityStatus(s);
    e.createdAt = utc(s.createdAt);
    // An open session leaves closedAt unset, so no made-up end time is sent.
    if (s.closedAt)
        e.closedAt = utc(*s.closedAt);
    return e;
}

protocol::DeviceConnectionStatus EntityFactory::deviceConnectionStatus(const QString &ip,
                                                                       std::optional<qint64> locationId, bool isSecure,
                                                                       qint64 at) const
{
    protocol::DeviceConnectionStatus e;
    e.ip = ip;
    e.location = m_catalogue.location(locationId);
    e.isSecure = isSecure;
    e.dateTime = utc(at);
    return e;
}

} // namespace corvane::devserver
