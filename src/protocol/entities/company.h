/*
 * Describes the organisation's reference data as plain value structs, several of which the
 * employee module embeds in users and in its filter lists. The structs compare member by member
 * and name their members in fields(), where a string is paired with a member pointer. A member
 * added to a struct takes part in == at once, but generic code sees it only after it is added to
 * fields() as well.
 */
#pragma once

#include "protocol/entities/location.h"

#include <optional>

// The company module: the organisation's reference data.

namespace corvane::protocol {

// JobPosition, WorkFormat and ProfessionalLevel have the same shape but are separate types, so the
// compiler rejects a work format where a job position is expected.
struct JobPosition
{
    qint64 id = 0;
    QString translation;
    QString value;

    bool operator==(const JobPosition &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"JobPosition"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &JobPosition::id), field("translation", &JobPosition::translation),
                          field("value", &JobPosition::value)};
    }
};

struct WorkFormat
{
    qint64 id = 0;
    QString translation;
    QString value;

    bool operator==(const WorkFormat &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"WorkFormat"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &WorkFormat::id), field("translation", &WorkFormat::translation),
                          field("value", &WorkFormat::value)};
    }
};

struct ProfessionalLevel
{
    qint64 id = 0;
    QString translation;
    QString value;

    bool operator==(const ProfessionalLevel &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"ProfessionalLevel"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &ProfessionalLevel::id), field("translation", &ProfessionalLevel::translation),
                          field("value", &ProfessionalLevel::value)};
    }
};

// Has a country code and an address where the three types above have a translation and a value.
struct Office
{
    qint64 id = 0;
    QString countryCode;
    QString address;

    bool operator==(const Office &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"Office"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Office::id), field("countryCode", &Office::countryCode),
                          field("address", &Office::address)};
    }
};

// A department, division or unit.
struct OrgUnit
{
    qint64 id = 0;
    // Only the number travels with the unit. No OrgUnitType is embedded, so the names and colour
    // of a type are not at hand here.
    qint64 typeId = 0;
    QString name;

    bool operator==(const OrgUnit &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"OrgUnit"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrgUnit::id), field("typeId", &OrgUnit::typeId), field("name", &OrgUnit::name)};
    }
};

// The three value strings are stored side by side; none is derived from another or used as a
// fallback here.
struct OrgUnitType
{
    qint64 id = 0;
    QString value;
    QString valueEn;
    QString valueRu;
    QString typeColor;

    bool operator==(const OrgUnitType &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"OrgUnitType"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrgUnitType::id), field("value", &OrgUnitType::value),
                          field("valueEn", &OrgUnitType::valueEn), field("valueRu", &OrgUnitType::valueRu),
                          field("typeColor", &OrgUnitType::typeColor)};
    }
};

enum class OrgUnitTypeStatus { active, deleted, unknown };
template<> struct EnumTraits<OrgUnitTypeStatus>
{
    static constexpr QLatin1String className{"OrgUnitTypeStatus"};
    // Has to match the enumerators: active, deleted and unknown are 0 to 2, so the count is 3.
    static constexpr int count = 3;
    using Module = CompanyModule;
};

struct CompanyIpTransferData
{
    qint64 id = 0;
    QString ip;
    // An empty location never equals a filled one, so two records with the same id and ip still
    // differ if only one has a location.
    std::optional<Location> location;

    bool operator==(const CompanyIpTransferData &) const = default;
    using Module = CompanyModule;
    static constexpr QLatin1String className{"CompanyIpTransferData"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &CompanyIpTransferData::id), field("ip", &CompanyIpTransferData::ip),
                          field("location", &CompanyIpTransferData::location)};
    }
};

} // namespace corvane::protocol
