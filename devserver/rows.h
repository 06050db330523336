#pragma once

#include <QString>

#include <optional>

namespace corvane::devserver {

// Rows of the database as the stores hand them out; times are milliseconds since the epoch (UTC).

struct UserRow
{
    qint64 id = 0;
    qint64 hrmId = 0;
    QString email;
    QString firstNameRu, firstNameEn, lastNameRu, lastNameEn;
    std::optional<qint64> professionalLevelId, jobPositionId, workFormatId, officeId;
    std::optional<qint64> departmentId, unitId, divisionId;
    std::optional<QString> picture, pictureMini;
    bool isAdmin = false;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
};

struct DeviceRow
{
    qint64 id = 0;
    qint64 userId = 0;
    QString name;
    QString serialNumber;
    std::optional<QString> udid;
    QString model;
    int system = 6;
    bool isDefault = false;
    qint64 addedAt = 0;
    qint64 lastUpdated = 0;
};

// Verdicts as the wire enum numbers them.
enum class Verdict { secure = 0, insecure = 1, undefined = 2 };

struct SessionRow
{
    qint64 id = 0;
    qint64 deviceSessionId = 0;
    qint64 deviceId = 0;
    qint64 userId = 0;
    qint64 createdAt = 0;
    std::optional<qint64> closedAt;
    std::optional<QString> ip;
    std::optional<qint64> locationId;
    Verdict status = Verdict::undefined;
};

} // namespace corvane::devserver
