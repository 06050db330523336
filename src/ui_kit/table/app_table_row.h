#pragma once

#include "ui_kit/table/app_table_cell.h"

#include <functional>
#include <memory>

namespace corvane::ui {

// One data row of an AppTable. The screens define the concrete kinds over their own records: they
// build the cells (one per column, in column order), say whether the row stands out as insecure, and
// may make the row tappable.
class AppTableRow
{
public:
    virtual ~AppTableRow() = default;

    virtual QList<AppTableCell> buildCells() const = 0;
    // An insecure row keeps the light red background whatever its position.
    virtual bool isInsecure() const { return false; }
    virtual bool isTappable() const { return false; }
    virtual void tap() const {}
};

// A row over one record of type T with an optional tap callback that receives the record.
template<class T> class AppTableDataRow : public AppTableRow
{
public:
    explicit AppTableDataRow(T data, std::function<void(const T &)> onTap = {})
        : m_data(std::move(data))
        , m_onTap(std::move(onTap))
    {
    }

    const T &data() const { return m_data; }
    bool isTappable() const override { return bool(m_onTap); }
    void tap() const override
    {
        if (m_onTap)
            m_onTap(m_data);
    }

private:
    T m_data;
    std::function<void(const T &)> m_onTap;
};

using AppTableRows = std::vector<std::shared_ptr<const AppTableRow>>;

} // namespace corvane::ui
