#pragma once

#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

#include <QAbstractTableModel>

namespace corvane::ui {

// The rows of an AppTable as a Qt model. Each row's cells are built once when the rows are set, so
// painting never builds anything. Display and accessible text are the cells' spoken texts, the
// background role is the row's colour by kind and position.
class AppTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The cell description for the delegate (a const AppTableCell *).
    static constexpr int CellRole = Qt::UserRole + 1;
    static constexpr int TappableRole = Qt::UserRole + 2;

    explicit AppTableModel(QList<AppTableColumn> columns, QObject *parent = nullptr);

    void setColumns(QList<AppTableColumn> columns);
    void setRows(AppTableRows rows);
    const AppTableRows &rows() const { return m_rows; }
    const QList<AppTableColumn> &columns() const { return m_columns; }
    const AppTableCell *cell(int row, int column) const;
    // Light red for an insecure row; otherwise stripe grey on odd and white on even positions.
    static QColor rowBackground(const AppTableRow &row, int position);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<AppTableColumn> m_columns;
    AppTableRows m_rows;
    std::vector<QList<AppTableCell>> m_cells;
};

} // namespace corvane::ui
