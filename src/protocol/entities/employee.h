/*
 * Describes employees and the state of their security. User joins personal data with optional
 * records from the company module, EmployeeStatus adds a UserSecurityStatus from the devices
 * module, and a page of these answers an EmployeeStatusesInput. The choices for the filter arrive
 * separately in EmployeeStatusesFilters as whole records, while the filter that is sent back names
 * them by id. The structs are plain values, and their fields() tuples have to be extended by hand
 * along with the members.
 */
#pragma once

#include "protocol/entities/company.h"
#include "protocol/entities/devices.h"

// The employee module: the signed-in user, employees' security states and their filters.

namespace corvane::protocol {

enum class UserStatus { active, deleted };
template<> struct EnumTraits<UserStatus>
{
    static constexpr QLatin1String className{"UserStatus"};
    // Matches active and deleted, numbered 0 and 1. Unlike OrgUnitTypeStatus there is no unknown
    // value here.
    static constexpr int count = 2;
    using Module = EmployeeModule;
};

// The result of employee.me and also the person inside each EmployeeStatus. Company data is
// embedded as whole optional records, so someone without an office has no value there, not an
// Office with id 0.
struct User
{
    qint64 id = 0;
    // Kept apart from id although both are qint64, so the compiler does not notice if the two are
    // mixed up.
    qint64 hrmId = 0;
    QString email;
    QString firstNameRu;
    QString firstNameEn;
    QString lastNameRu;
    QString lastNameEn;
    std::optional<ProfessionalLevel> professionalLevel;
    std::optional<JobPosition> jobPosition;
    std::optional<WorkFormat> workFormat;
    std::optional<Office> office;
    // Department, unit and division share the type OrgUnit, so assigning one to another compiles.
    // Each can be absent by itself: a unit without a department is a valid value.
    std::optional<OrgUnit> department;
    std::optional<OrgUnit> unit;
    std::optional<OrgUnit> division;
    std::optional<QString> linkProfilePicture;
    std::optional<QString> linkProfilePictureMini;
    QDateTime createdAt;
    QDateTime updatedAt;

    bool operator==(const User &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"User"};
    static constexpr auto fields()
    {
        // The tuple has eighteen entries for the eighteen members. Several neighbours have the
        // same type, such as the four name strings, so a name paired with the wrong member would
        // still compile.
        return std::tuple{field("id", &User::id),
                          field("hrmId", &User::hrmId),
                          field("email", &User::email),
                          field("firstNameRu", &User::firstNameRu),
                          field("firstNameEn", &User::firstNameEn),
                          field("lastNameRu", &User::lastNameRu),
                          field("lastNameEn", &User::lastNameEn),
                          field("professionalLevel", &User::professionalLevel),
                          field("jobPosition", &User::jobPosition),
                          field("workFormat", &User::workFormat),
                          field("office", &User::office),
                          field("department", &User::department),
                          field("unit", &User::unit),
                          field("division", &User::division),
                          field("linkProfilePicture", &User::linkProfilePicture),
                          field("linkProfilePictureMini", &User::linkProfilePictureMini),
                          field("createdAt", &User::createdAt),
                          field("updatedAt", &User::updatedAt)};
    }
};

// A flat counterpart of User: company records are given by id instead of being embedded, and there
// is a UserStatus, which User lacks. The person's own id and the two timestamps are absent.
struct UserInputTesting
{
    qint64 hrmId = 0;
    QString email;
    UserStatus status = UserStatus::active;
    QString firstNameRu;
    QString firstNameEn;
    QString lastNameRu;
    QString lastNameEn;
    // The optional keeps "not given" apart from an id of 0, so test for a value and not for zero.
    std::optional<qint64> professionalLevelId;
    std::optional<qint64> jobPositionId;
    std::optional<qint64> workFormatId;
    std::optional<qint64> officeId;
    std::optional<qint64> departmentId;
    std::optional<qint64> unitId;
    std::optional<qint64> divisionId;
    std::optional<QString> linkProfilePicture;
    std::optional<QString> linkProfilePictureMini;

    bool operator==(const UserInputTesting &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"UserInputTesting"};
    static constexpr auto fields()
    {
        return std::tuple{field("hrmId", &UserInputTesting::hrmId),
                          field("email", &UserInputTesting::email),
                          field("status", &UserInputTesting::status),
                          field("firstNameRu", &UserInputTesting::firstNameRu),
                          field("firstNameEn", &UserInputTesting::firstNameEn),
                          field("lastNameRu", &UserInputTesting::lastNameRu),
                          field("lastNameEn", &UserInputTesting::lastNameEn),
                          field("professionalLevelId", &UserInputTesting::professionalLevelId),
                          field("jobPositionId", &UserInputTesting::jobPositionId),
                          field("workFormatId", &UserInputTesting::workFormatId),
                          field("officeId", &UserInputTesting::officeId),
                          field("departmentId", &UserInputTesting::departmentId),
                          field("unitId", &UserInputTesting::unitId),
                          field("divisionId", &UserInputTesting::divisionId),
                          field("linkProfilePicture", &UserInputTesting::linkProfilePicture),
                          field("linkProfilePictureMini", &UserInputTesting::linkProfilePictureMini)};
    }
};

// Joins the person with the security state, which itself lists the states of the open sessions.
// Neither part refers to the other.
struct EmployeeStatus
{
    User user;
    UserSecurityStatus securityStatus;

    bool operator==(const EmployeeStatus &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"EmployeeStatus"};
    static constexpr auto fields()
    {
        return std::tuple{field("user", &EmployeeStatus::user),
                          field("securityStatus", &EmployeeStatus::securityStatus)};
    }
};

// All members are optional, so a default-constructed filter names no condition at all.
struct EmployeeStatusesFilterInput
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    // A missing list and a present but empty list are different values and compare as unequal.
    // Leave the optional empty to omit the condition; assigning QList<qint64>{} states a list with
    // no ids.
    std::optional<QList<qint64>> departmentIds;
    std::optional<QList<qint64>> divisionIds;
    std::optional<QList<qint64>> unitIds;
    std::optional<QList<qint64>> jobPositionIds;
    std::optional<QList<qint64>> workFormatIds;
    std::optional<QList<qint64>> officeIds;
    std::optional<QList<SecurityStatus>> sessionStatuses;

    bool operator==(const EmployeeStatusesFilterInput &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"EmployeeStatusesFilterInput"};
    static constexpr auto fields()
    {
        using F = EmployeeStatusesFilterInput;
        // F is the struct itself; the alias only shortens the member pointers.
        return std::tuple{field("startDate", &F::startDate),
                          field("endDate", &F::endDate),
                          field("departmentIds", &F::departmentIds),
                          field("divisionIds", &F::divisionIds),
                          field("unitIds", &F::unitIds),
                          field("jobPositionIds", &F::jobPositionIds),
                          field("workFormatIds", &F::workFormatIds),
                          field("officeIds", &F::officeIds),
                          field("sessionStatuses", &F::sessionStatuses)};
    }
};

// Unlike the session inputs it has no plain id, so EmployeeStatusesInput{} is a complete value
// with everything left out.
struct EmployeeStatusesInput
{
    std::optional<qint64> page;
    std::optional<qint64> countPerPage;
    std::optional<EmployeeStatusesFilterInput> filter;

    bool operator==(const EmployeeStatusesInput &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"EmployeeStatusesInput"};
    static constexpr auto fields()
    {
        return std::tuple{field("page", &EmployeeStatusesInput::page),
                          field("countPerPage", &EmployeeStatusesInput::countPerPage),
                          field("filter", &EmployeeStatusesInput::filter)};
    }
};

// Has the same layout as the paged results of the devices module, but they share no base class, so
// code for all of them has to be a template or go through fields().
struct EmployeeStatusesPaginationModel
{
    PaginationData paginationData;
    QList<EmployeeStatus> items;

    bool operator==(const EmployeeStatusesPaginationModel &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"EmployeeStatusesPaginationModel"};
    static constexpr auto fields()
    {
        return std::tuple{field("paginationData", &EmployeeStatusesPaginationModel::paginationData),
                          field("items", &EmployeeStatusesPaginationModel::items)};
    }
};

// Its lists line up with those of EmployeeStatusesFilterInput: picking an Office with id 7 from
// offices means putting 7 into officeIds. Session statuses are the same enum on both sides, and
// the two dates have no counterpart here.
struct EmployeeStatusesFilters
{
    // The order is departments, divisions, units, whereas User has department, unit, division.
    // Match them by name, not by position, as all of them use OrgUnit and a mix-up would compile.
    QList<OrgUnit> departments;
    QList<OrgUnit> divisions;
    QList<OrgUnit> units;
    QList<JobPosition> jobPositions;
    QList<WorkFormat> workFormats;
    QList<Office> offices;
    QList<SecurityStatus> sessionStatuses;

    bool operator==(const EmployeeStatusesFilters &) const = default;
    using Module = EmployeeModule;
    static constexpr QLatin1String className{"EmployeeStatusesFilters"};
    static constexpr auto fields()
    {
        using F = EmployeeStatusesFilters;
        return std::tuple{field("departments", &F::departments),
                          field("divisions", &F::divisions),
                          field("units", &F::units),
                          field("jobPositions", &F::jobPositions),
                          field("workFormats", &F::workFormats),
                          field("offices", &F::offices),
                          field("sessionStatuses", &F::sessionStatuses)};
    }
};

} // namespace corvane::protocol
