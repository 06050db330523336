/*
 * Draws a table and turns mouse and keyboard input into row activations. The delegate and the
 * header both paint through AppTableCell: the delegate takes a ready cell from the model's
 * CellRole, the header builds one for each title it paints. Both add the outer margin with the
 * same helper. The view keeps a keyboard-focus flag, set and cleared by the focus events and read
 * when painting, and reports clicks and activation keys through one signal that carries the row.
 */
#include "ui_kit/table/app_table_view.h"

#include "ui_kit/table/app_table_cell.h"
#include "ui_kit/table/app_table_model.h"
#include "ui_kit/theme/app_colors.h"

#include <QKeyEvent>
#include <QPainter>

namespace corvane::ui {

namespace {

// The first and last columns carry the table's margin at its outer edges.
QRect withMargin(QRect rect, int column, int columns, int margin)
{
    // The two tests are independent, so a table with a single column is inset on both sides: a
    // rect spanning x 0 to 99 with a margin of 16 becomes 16 to 83.
    if (column == 0)
        rect.setLeft(rect.left() + margin);
    if (column == columns - 1)
        rect.setRight(rect.right() - margin);
    return rect;
}

} // namespace

AppTableDelegate::AppTableDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

void AppTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    // The cell travels through QVariant as a plain const void pointer, so the model must store
    // exactly that type. A missing value comes back as null, and then only the background is
    // painted.
    const auto *cell = static_cast<const AppTableCell *>(index.data(AppTableModel::CellRole).value<const void *>());
    if (!cell)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Content wider than its column is cut at the cell's edge instead of running into the
    // neighbour; save and restore keep the clip from reaching the next cell.
    painter->setClipRect(option.rect);
    cell->paint(*painter, withMargin(option.rect, index.column(), index.model()->columnCount(), m_margin));
    painter->restore();
}

QSize AppTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *cell = static_cast<const AppTableCell *>(index.data(AppTableModel::CellRole).value<const void *>());
    // The height is 0 because only the width is worked out here; row heights have to be set by
    // other means.
    return QSize(cell ? cell->contentWidth() + 2 * AppTableCell::horizontalPadding : 0, 0);
}

AppTableHeaderView::AppTableHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_style(AppTextStyles::manrope12SemiBold())
    , m_color(colors().greyText)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void AppTableHeaderView::setStyle(const TextStyle &style, const QColor &color)
{
    m_style = style;
    m_color = color;
    viewport()->update();
}

void AppTableHeaderView::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // viewport, as a widget can have only one active painter. The fill also covers the area
        // beyond the last section.
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), colors().stripeGrey);
    }
    QHeaderView::paintEvent(event);
    // Drawn after the sections, since each of them fills its whole rectangle and would cover the
    // line.
    QPainter p(viewport());
    p.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), colors().borderGrey);
}

void AppTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->fillRect(rect, colors().stripeGrey);
    if (!model())
        return;
    const QString title = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto alignment =
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    AppTableCell cell = AppTableCell::text(title, m_style, m_color);
    cell.alignment = alignment;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The bottom pixel is left to the border line. The header keeps its own margin, which must
    // equal the delegate's for titles to line up with their columns.
    cell.paint(*painter, withMargin(rect.adjusted(0, 0, 0, -1), logicalIndex, count(), m_margin));
    painter->restore();
}

AppTableView::AppTableView(QWidget *parent)
    : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, move events arrive only while a button is held, and the pointer shape
    // would not follow the hovered cell.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // One Tab stop for the whole table: Tab leaves it, the arrows move inside it.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A click on any valid cell is reported, whatever its TappableRole says; the keyboard path
    // behaves the same way.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT rowActivated(index.row());
    });
}

void AppTableView::keyPressEvent(QKeyEvent *event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // The Enter key of the number pad carries KeypadModifier, so that one is masked out. With
    // Ctrl, Shift or Alt held the key goes to the base class.
    if (activates && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid()) {
        Q_EMIT rowActivated(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex AppTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the page's first and last row (the stock view goes along the row).
    const int rows = model() ? model()->rowCount() : 0;
    if ((action == MoveHome || action == MoveEnd) && rows > 0) {
        // Keeps the current column; with no current cell the column is -1 and becomes 0.
        const int column = std::max(currentIndex().column(), 0);
        return model()->index(action == MoveHome ? 0 : rows - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

void AppTableView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool tappable = index.isValid() && index.data(AppTableModel::TappableRole).toBool();
    viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void AppTableView::focusInEvent(QFocusEvent *event)
{
    // Only Tab and Shift+Tab count. Focus gained by a click, or by the window becoming active
    // again, leaves the flag false and no ring is drawn.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Gives a newly entered table a current row, without which there would be nothing to ring. An
    // existing place is kept.
    if (m_keyboardFocus && !currentIndex().isValid() && model() && model()->rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    QTableView::focusInEvent(event);
    viewport()->update();
}

void AppTableView::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void AppTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!m_keyboardFocus || !currentIndex().isValid() || !model())
        return;
    const int row = currentIndex().row();
    const QRect first = visualRect(model()->index(row, 0));
    const QRect last = visualRect(model()->index(row, model()->columnCount() - 1));
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors().accentRed, 2));
    p.setBrush(Qt::NoBrush);
    // QRect's bottomRight is the last pixel inside, one short of the outer edge, so only the top
    // left is moved. A row covering x 0 to 799 and y 40 to 79 gives an outline from (1, 41) to
    // (799, 79), and the 2-pixel pen then fills exactly the row's edge.
    p.drawRoundedRect(QRectF(first.topLeft(), last.bottomRight()).adjusted(1, 1, 0, 0), 4, 4);
}

} // namespace corvane::ui
