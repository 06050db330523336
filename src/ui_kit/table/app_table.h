#pragma once

#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace corvane::ui {

class AppTableHeaderView;
class AppTableModel;
class AppTableView;

// The list screens' table: a fixed heading row over a scrolling body of painted rows, in a box with
// rounded, clipped corners and a border-grey outline. Below its minimum width it keeps that width and
// scrolls sideways. A replacement (loading, empty) takes the place of the rows when the builder yields
// one. Rows and cells reach assistive technology through the table view's own interface.
class AppTable : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cornerRadius = 10;
    static constexpr int defaultHeadingRowHeight = 36;
    static constexpr int defaultDataRowHeight = 60;

    explicit AppTable(AppTableHeader header, QWidget *parent = nullptr);

    void setRows(AppTableRows rows);
    // What assistive technology calls the table (its column titles until set).
    void setTableName(const QString &name);
    // Yields the widget shown instead of the rows, or nullptr for the rows. Asked on every change.
    void setReplacementBuilder(std::function<QWidget *()> builder);
    void setHorizontalMargin(int margin);
    void setDataRowHeight(int height);
    void setHeadingRowHeight(int height);
    void setMinimumTableWidth(int width);

    AppTableView *view() const { return m_view; }
    AppTableModel *model() const { return m_model; }
    QWidget *replacement() const { return m_replacement; }
    QList<int> columnWidths() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Corners;

    void rebuild();
    void relayout();

    AppTableHeader m_header;
    AppTableRows m_rows;
    std::function<QWidget *()> m_replacementBuilder;
    int m_margin = 0;
    int m_headingHeight = defaultHeadingRowHeight;
    int m_rowHeight = defaultDataRowHeight;
    int m_minimumWidth = 0;
    AppTableModel *m_model = nullptr;
    AppTableView *m_view = nullptr;
    AppTableHeaderView *m_headerView = nullptr;
    QPointer<QWidget> m_replacement;
    Corners *m_corners = nullptr;
};

} // namespace corvane::ui
