/*
 * Holds the choices of the Employees filter row as a plain value that can be compared and copied.
 * A FiltersChange says which filters get a new map, copyWith applies it and returns a new
 * FiltersState, and the id getters reduce a filter to the chosen ids in option order.
 */
#pragma once

#include "domain/device/security_status.h"
#include "features/employees/filter_state.h"

#include <optional>

namespace corvane {

namespace domain {
struct EmployeeStatusesFilters;
}

// A change of some of the seven filters; the others stay.
struct FiltersChange
{
    // Unset and empty differ: an unset field keeps the filter, while a set one replaces its whole
    // option list, even with an empty map. Pass the complete map, not just the options that
    // changed.
    std::optional<ui::FilterOptionMap> departmentFilterData{};
    std::optional<ui::FilterOptionMap> divisionFilterData{};
    std::optional<ui::FilterOptionMap> jobPositionFilterData{};
    std::optional<ui::FilterOptionMap> officeFilterData{};
    std::optional<ui::FilterOptionMap> securityStatusFilterData{};
    std::optional<ui::FilterOptionMap> unitFilterData{};
    std::optional<ui::FilterOptionMap> workFormatFilterData{};
};

// The seven option filters of the Employees screen.
struct FiltersState
{
    // The functions that build a FiltersState fill these members by position, so reordering them
    // means reordering those initialisers too.
    FilterState securityStatus;
    FilterState jobPosition;
    FilterState unit;
    FilterState department;
    FilterState division;
    FilterState office;
    FilterState workFormat;

    bool operator==(const FiltersState &) const = default;

    // Options in the catalogues' order, none chosen.
    static FiltersState fromFiltersData(const domain::EmployeeStatusesFilters &data);
    FiltersState copyWith(const FiltersChange &change) const;
    FiltersState reset() const;

    QList<domain::SecurityStatus> selectedSecurityStatuses() const;
    QList<qint64> jobPositionIds() const { return ids(jobPosition); }
    QList<qint64> unitIds() const { return ids(unit); }
    QList<qint64> departmentIds() const { return ids(department); }
    QList<qint64> divisionIds() const { return ids(division); }
    QList<qint64> officeIds() const { return ids(office); }
    QList<qint64> workFormatIds() const { return ids(workFormat); }

private:
    static QList<qint64> ids(const FilterState &filter);
};

} // namespace corvane
