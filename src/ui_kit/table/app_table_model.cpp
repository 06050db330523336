/*
 * Keeps the rows and their prebuilt cells in two parallel lists and answers the view's queries
 * from them. setRows() fills both inside one model reset, and data() then reads texts and cell
 * pointers through cell(), while colour and tappability come from the row itself. Null rows and
 * rows with too few cells are tolerated and read as empty.
 */
#include "ui_kit/table/app_table_model.h"

#include "ui_kit/theme/app_colors.h"

namespace corvane::ui {

AppTableModel::AppTableModel(QList<AppTableColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

void AppTableModel::setColumns(QList<AppTableColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void AppTableModel::setRows(AppTableRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_cells.clear();
    m_cells.reserve(m_rows.size());
    // A null row still adds an empty list, so that an index means the same row in both lists.
    for (const auto &row : m_rows)
        m_cells.push_back(row ? row->buildCells() : QList<AppTableCell>{});
    endResetModel();
}

const AppTableCell *AppTableModel::cell(int row, int column) const
{
    // The column is checked against this row's own cells, since a row may build fewer than there
    // are columns.
    if (row < 0 || row >= int(m_cells.size()) || column < 0 || column >= m_cells[row].size())
        return nullptr;
    // Points into m_cells, so it must not be kept past the next setRows().
    return &m_cells[row][column];
}

QColor AppTableModel::rowBackground(const AppTableRow &row, int position)
{
    if (row.isInsecure())
        return colors().lightRed;
    return position % 2 == 1 ? colors().stripeGrey : colors().white;
}

int AppTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: cells have no children, so a valid parent reports zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AppTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant AppTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range indexes too, which the direct m_rows[r] accesses below depend on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (const AppTableCell *c = cell(r, index.column()))
            return c->spokenText();
        return QString();
    case Qt::BackgroundRole:
        return m_rows[r] ? rowBackground(*m_rows[r], r) : QColor(colors().white);
    case CellRole:
        // The pointer travels untyped and is null for a missing cell, so the receiver must cast it
        // back and check it.
        return QVariant::fromValue(static_cast<const void *>(cell(r, index.column())));
    case TappableRole:
        return m_rows[r] && m_rows[r]->isTappable();
    default:
        return {};
    }
}

QVariant AppTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags AppTableModel::flags(const QModelIndex &index) const
{
    // Rows can hold the keyboard's place but are never selected.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace corvane::ui
