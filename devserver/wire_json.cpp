/*
 * Builds the JSON the development server sends, from database rows. The static helpers give the
 * general shapes: a timestamp, page counts and a className/data wrapper. The other methods copy a
 * row's fields, pass its times through dateTime() and have the catalogue turn its ids into JSON
 * values. Nothing is kept between calls, so their order is free, but the catalogue is held by
 * reference and must outlive this object.
 */
#include "wire_json.h"

#include "catalogue.h"

#include <QDateTime>

namespace corvane::devserver {

namespace {

// An absent value becomes an explicit null, so the key stays in the object; a present but empty
// string stays a string.
QJsonValue optional(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The closing Z in the format is literal text, true only because the time is converted as UTC; 0
// gives 1970-01-01T00:00:00.000Z.
QString WireJson::dateTime(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QJsonObject WireJson::paginationData(qint64 page, qint64 countPerPage, qint64 totalCount)
{
    // Rounds up, so a partly filled last page counts: 41 rows at 20 a page give 60 / 20 = 3, 40
    // give 59 / 20 = 2, and 0 give 0. countPerPage must not be zero.
    const qint64 totalPages = (totalCount + countPerPage - 1) / countPerPage;
    return QJsonObject{{"page", page}, {"totalPages", totalPages}, {"totalCount", totalCount},
                       {"countPerPage", countPerPage}};
}

QJsonObject WireJson::envelope(const QString &className, const QJsonValue &data)
{
    return QJsonObject{{"className", className}, {"data", data}};
}

QJsonObject WireJson::serverException(const QString &message, int errorType)
{
    return envelope(QStringLiteral("ServerException"), QJsonObject{{"message", message}, {"errorType", errorType}});
}

QJsonObject WireJson::user(const UserRow &u) const
{
    return QJsonObject{{"id", u.id},
                       {"hrmId", u.hrmId},
                       {"email", u.email},
                       {"firstNameRu", u.firstNameRu},
                       {"firstNameEn", u.firstNameEn},
                       {"lastNameRu", u.lastNameRu},
                       {"lastNameEn", u.lastNameEn},
                       {"professionalLevel", m_catalogue.professionalLevel(u.professionalLevelId)},
                       {"jobPosition", m_catalogue.jobPosition(u.jobPositionId)},
                       {"workFormat", m_catalogue.workFormat(u.workFormatId)},
                       {"office", m_catalogue.office(u.officeId)},
                       {"department", m_catalogue.orgUnit(u.departmentId)},
                       {"unit", m_catalogue.orgUnit(u.unitId)},
                       {"division", m_catalogue.orgUnit(u.divisionId)},
                       {"linkProfilePicture", optional(u.picture)},
                       {"linkProfilePictureMini", optional(u.pictureMini)},
                       {"createdAt", dateTime(u.createdAt)},
                       {"updatedAt", dateTime(u.updatedAt)}};
}

QJsonObject WireJson::device(const DeviceRow &d) const
{
    return QJsonObject{{"id", d.id},
                       {"name", d.name},
                       {"serialNumber", d.serialNumber},
                       {"udid", optional(d.udid)},
                       {"model", d.model},
                       {"system", d.system},
                       {"isDefault", d.isDefault},
                       {"addedAt", dateTime(d.addedAt)},
                       {"lastUpdated", dateTime(d.lastUpdated)}};
}

// A session counts as open until it has a closing time. The verdict travels as its number, so
// renumbering Verdict changes what clients read.
QJsonObject WireJson::sessionSecurityStatus(const SessionRow &s) const
{
    return QJsonObject{{"open", !s.closedAt.has_value()},
                       {"status", int(s.status)},
                       {"ip", optional(s.ip)},
                       {"location", m_catalogue.location(s.locationId)}};
}

// Has the same four keys as sessionSecurityStatus(), so a reader needs no special case; a key
// added there belongs here too.
QJsonObject WireJson::noSessionSecurityStatus()
{
    return QJsonObject{{"open", false},
                       {"status", int(Verdict::undefined)},
                       {"ip", QJsonValue::Null},
                       {"location", QJsonValue::Null}};
}

QJsonObject WireJson::userSession(const SessionRow &s) const
{
    return QJsonObject{{"id", s.id},
                       {"userDeviceSessionId", s.deviceSessionId},
                       {"securityStatus", sessionSecurityStatus(s)},
                       {"createdAt", dateTime(s.createdAt)},
                       {"closedAt", s.closedAt ? QJsonValue(dateTime(*s.closedAt)) : QJsonValue(QJsonValue::Null)}};
}

// The location arrives as finished JSON and is passed on unchanged, with no catalogue lookup.
QJsonObject WireJson::deviceConnectionStatus(const QString &ip, const QJsonValue &location, bool isSecure,
                                             qint64 at) const
{
    return QJsonObject{{"ip", ip}, {"location", location}, {"isSecure", isSecure}, {"dateTime", dateTime(at)}};
}

} // namespace corvane::devserver
