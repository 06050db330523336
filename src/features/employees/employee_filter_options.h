/*
 * Wraps each kind of filter value in the FilterOptionItem interface, so that filter code can show
 * name() and take onSelectMapping() without knowing the type behind them. Each option stores its
 * element by value and does not depend on the list it was made from.
 */
#pragma once

#include "domain/device/security_status.h"
#include "domain/employee/job_position.h"
#include "domain/employee/office.h"
#include "domain/employee/org_unit.h"
#include "domain/employee/work_format.h"
#include "ui_kit/filters/filter_option_item.h"

namespace corvane {

// The options of the Employees filters. A status is named from the translation catalogue; the
// company's own catalogues are shown as the server sends them. Each chooses its element's id, a
// status itself.
class SecurityStatusFilter : public ui::FilterOptionItem
{
public:
    explicit SecurityStatusFilter(domain::SecurityStatus status)
        : m_status(status)
    {
    }
    QString name() const override;
    QVariant onSelectMapping() const override;

private:
    domain::SecurityStatus m_status;
};

class JobPositionFilter : public ui::FilterOptionItem
{
public:
    explicit JobPositionFilter(domain::JobPosition position)
        : m_position(std::move(position))
    {
    }
    QString name() const override { return m_position.translation; }
    // The id is stored in the QVariant as a 64-bit integer and should be read back at that width,
    // since toInt() would cut a large one.
    QVariant onSelectMapping() const override { return m_position.id; }

private:
    domain::JobPosition m_position;
};

// Serves departments, divisions and units alike. The option carries no mark of which it is, so its
// id has a meaning only together with the filter it was chosen in.
class OrgUnitFilter : public ui::FilterOptionItem
{
public:
    explicit OrgUnitFilter(domain::OrgUnit unit)
        : m_unit(std::move(unit))
    {
    }
    QString name() const override { return m_unit.name; }
    QVariant onSelectMapping() const override { return m_unit.id; }

private:
    domain::OrgUnit m_unit;
};

class OfficeFilter : public ui::FilterOptionItem
{
public:
    explicit OfficeFilter(domain::Office office)
        : m_office(std::move(office))
    {
    }
    QString name() const override { return m_office.address; }
    // The address is for display only: two offices with the same address are still told apart by
    // their ids.
    QVariant onSelectMapping() const override { return m_office.id; }

private:
    domain::Office m_office;
};

class WorkFormatFilter : public ui::FilterOptionItem
{
public:
    explicit WorkFormatFilter(domain::WorkFormat format)
        : m_format(std::move(format))
    {
    }
    QString name() const override { return m_format.translation; }
    QVariant onSelectMapping() const override { return m_format.id; }

private:
    domain::WorkFormat m_format;
};

} // namespace corvane
