#include "ui_kit/table/app_table.h"

#include "ui_kit/table/app_table_model.h"
#include "ui_kit/table/app_table_view.h"
#include "ui_kit/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace corvane::ui {

// Drawn over the content: the window's colour outside the rounded box (the clip) and the outline.
// It takes no input, so the rows underneath stay reachable.
class AppTable::Corners : public QWidget
{
public:
    explicit Corners(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = rect();
        // The outline sits outside the content's edge: the content is inset by one pixel.
        const QRectF box = outer.adjusted(1, 1, -1, -1);
        QPainterPath outside;
        outside.addRect(outer);
        QPainterPath inside;
        inside.addRoundedRect(box, cornerRadius, cornerRadius);
        p.fillPath(outside.subtracted(inside), parentWidget()->palette().color(QPalette::Window));
        p.setPen(QPen(colors().borderGrey, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius + 0.5, cornerRadius + 0.5);
    }
};

AppTable::AppTable(AppTableHeader header, QWidget *parent)
    : QWidget(parent)
    , m_header(std::move(header))
    , m_model(new AppTableModel(m_header.columns, this))
    , m_view(new AppTableView(this))
    , m_headerView(new AppTableHeaderView(m_view))
{
    setAttribute(Qt::WA_StyledBackground, false);
    m_view->setHorizontalHeader(m_headerView);
    m_view->setModel(m_model);
    auto *delegate = new AppTableDelegate(m_view);
    m_view->setItemDelegate(delegate);
    m_headerView->setStyle(m_header.textStyle, m_header.textColor);
    m_headerView->setFixedHeight(m_headingHeight);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    m_view->verticalHeader()->setMinimumSectionSize(1);
    connect(m_view, &AppTableView::rowActivated, this, [this](int row) {
        const auto &rows = m_model->rows();
        if (row >= 0 && row < int(rows.size()) && rows[row] && rows[row]->isTappable())
            rows[row]->tap();
    });
    // Named by its columns until the screen gives the table a name of its own.
    QStringList titles;
    for (const auto &column : m_header.columns)
        titles << column.title;
    m_view->setAccessibleName(titles.join(QStringLiteral(", ")));
    m_corners = new Corners(this);
    rebuild();
}

void AppTable::setTableName(const QString &name)
{
    m_view->setAccessibleName(name);
}

void AppTable::setRows(AppTableRows rows)
{
    m_rows = std::move(rows);
    rebuild();
}

void AppTable::setReplacementBuilder(std::function<QWidget *()> builder)
{
    m_replacementBuilder = std::move(builder);
    rebuild();
}

void AppTable::setHorizontalMargin(int margin)
{
    m_margin = margin;
    static_cast<AppTableDelegate *>(m_view->itemDelegate())->setHorizontalMargin(margin);
    m_headerView->setHorizontalMargin(margin);
    relayout();
}

void AppTable::setDataRowHeight(int height)
{
    m_rowHeight = height;
    m_view->verticalHeader()->setDefaultSectionSize(height);
    updateGeometry();
}

void AppTable::setHeadingRowHeight(int height)
{
    m_headingHeight = height;
    m_headerView->setFixedHeight(height);
    updateGeometry();
    relayout();
}

void AppTable::setMinimumTableWidth(int width)
{
    m_minimumWidth = width;
    relayout();
}

void AppTable::rebuild()
{
    if (m_replacement) {
        // It may be in the middle of its own button's tap (a retry that rebuilds the table).
        m_replacement->hide();
        m_replacement->deleteLater();
    }
    QWidget *replacement = m_replacementBuilder ? m_replacementBuilder() : nullptr;
    m_replacement = replacement;
    if (replacement) {
        // The rows stay hidden while the replacement stands in for them.
        m_model->setRows({});
        replacement->setParent(this);
        replacement->show();
    } else {
        m_model->setRows(m_rows);
    }
    m_corners->raise();
    updateGeometry();
    relayout();
}

QList<int> AppTable::columnWidths() const
{
    QList<int> widths;
    for (int i = 0; i < m_headerView->count(); ++i)
        widths << m_headerView->sectionSize(i);
    return widths;
}

void AppTable::relayout()
{
    const QRect content = rect().adjusted(1, 1, -1, -1);
    if (m_replacement) {
        m_view->setGeometry(content.left(), content.top(), content.width(), m_headingHeight);
        m_replacement->setGeometry(content.adjusted(0, m_headingHeight, 0, 0));
    } else {
        m_view->setGeometry(content);
    }
    m_corners->setGeometry(rect());
    m_corners->raise();

    // Decided from the rows rather than from the scroll bar, which only shows after this layout:
    // asking it would leave the columns one scroll bar too wide, with a needless sideways scroll.
    int available = content.width();
    const bool overflows = int(m_model->rowCount()) * m_rowHeight > content.height() - m_headingHeight;
    if (!m_replacement && overflows)
        available -= m_view->verticalScrollBar()->sizeHint().width();
    const int tableWidth = std::max(available, m_minimumWidth) - 2 * m_margin;
    QList<int> widths = appTableColumnWidths(m_header.columns, tableWidth);
    if (!widths.isEmpty()) {
        widths.first() += m_margin;
        widths.last() += m_margin;
    }
    for (int i = 0; i < widths.size(); ++i)
        m_headerView->resizeSection(i, widths.at(i));
}

QSize AppTable::sizeHint() const
{
    const int rows = m_replacement ? 0 : int(m_model->rowCount());
    const int body = m_replacement ? m_replacement->sizeHint().height() : rows * m_rowHeight;
    return QSize(std::max(m_minimumWidth, 400) + 2, m_headingHeight + body + 2);
}

void AppTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void AppTable::paintEvent(QPaintEvent *)
{
    // Behind the rows and the replacement: the body's white.
    QPainter p(this);
    p.fillRect(rect().adjusted(1, 1, -1, -1), colors().white);
}

} // namespace corvane::ui
