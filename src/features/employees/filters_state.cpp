/*
 * Converts between the option catalogues, the filter row's state and the plain values a query can
 * use. fromFiltersData builds seven lists of unchosen options, copyWith and reset derive new
 * states without touching the old one, and the selected getters read the chosen options back as
 * statuses or ids. Chosen values pass through QVariant on the way, so what an option puts in must
 * match what its getter takes out.
 */
#include "features/employees/filters_state.h"

#include "core/localization/app_localization.h"
#include "domain/employee/employee_statuses_filters.h"
#include "features/employees/employee_filter_options.h"

namespace corvane {

QString SecurityStatusFilter::name() const
{
    // Indexed by the status number: 0 gives secure, 1 insecure, 2 undefined. A new status needs
    // its entry here in the same position.
    static const char *const names[] = {"secure", "insecure", "undefined"};
    return AppLocalization::translate(QStringLiteral("filters.securityStatusValues.") +
                                      QLatin1String(names[int(m_status)]));
}

QVariant SecurityStatusFilter::onSelectMapping() const
{
    // Stored as an int; selectedSecurityStatuses casts it back to the enum.
    return QVariant::fromValue(int(m_status));
}

FiltersState FiltersState::fromFiltersData(const domain::EmployeeStatusesFilters &data)
{
    // Filled by position. All seven members have the same type, so the compiler would not notice
    // two swapped lines; keep the order of the declaration in FiltersState.
    return FiltersState{FilterState::fromData<SecurityStatusFilter>(data.sessionStatuses),
                        FilterState::fromData<JobPositionFilter>(data.jobPositions),
                        FilterState::fromData<OrgUnitFilter>(data.units),
                        FilterState::fromData<OrgUnitFilter>(data.departments),
                        FilterState::fromData<OrgUnitFilter>(data.divisions),
                        FilterState::fromData<OfficeFilter>(data.offices),
                        FilterState::fromData<WorkFormatFilter>(data.workFormats)};
}

FiltersState FiltersState::copyWith(const FiltersChange &change) const
{
    // A field left unset in the change keeps that filter's present map.
    return FiltersState{securityStatus.copyWith(change.securityStatusFilterData),
                        jobPosition.copyWith(change.jobPositionFilterData),
                        unit.copyWith(change.unitFilterData),
                        department.copyWith(change.departmentFilterData),
                        division.copyWith(change.divisionFilterData),
                        office.copyWith(change.officeFilterData),
                        workFormat.copyWith(change.workFormatFilterData)};
}

FiltersState FiltersState::reset() const
{
    return FiltersState{securityStatus.reset(), jobPosition.reset(), unit.reset(),      department.reset(),
                        division.reset(),       office.reset(),      workFormat.reset()};
}

QList<domain::SecurityStatus> FiltersState::selectedSecurityStatuses() const
{
    QList<domain::SecurityStatus> statuses;
    for (const QVariant &value : securityStatus.selected())
        statuses << domain::SecurityStatus(value.toInt());
    return statuses;
}

QList<qint64> FiltersState::ids(const FilterState &filter)
{
    QList<qint64> ids;
    // Fits every filter whose options map to a number; a value that cannot be converted would come
    // out as 0.
    for (const QVariant &value : filter.selected())
        ids << value.toLongLong();
    return ids;
}

} // namespace corvane
