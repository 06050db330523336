#pragma once

#include "ui_kit/table/app_table_column.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QTableView>

namespace corvane::ui {

// Paints a data cell: the row's background, then the cell's content inside its padding. The first
// and last columns also carry the table's horizontal margin.
class AppTableDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit AppTableDelegate(QObject *parent = nullptr);
    void setHorizontalMargin(int margin) { m_margin = margin; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_margin = 0;
};

// The fixed heading row: stripe grey in every state, titles in the header's style and alignment, a
// 1-pixel border-grey line under it.
class AppTableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit AppTableHeaderView(QWidget *parent = nullptr);
    void setStyle(const TextStyle &style, const QColor &color);
    void setHorizontalMargin(int margin) { m_margin = margin; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
    QColor m_color;
    int m_margin = 0;
};

// The table body: rows never look selected; a tappable row answers a click, Enter and Space, and shows
// a pointing hand; the row holding the keyboard's place gets a ring while focus came from the keyboard.
// The table is a single Tab stop: arrows, Home/End and Page Up/Down move within it.
class AppTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AppTableView(QWidget *parent = nullptr);
    bool hasKeyboardFocus() const { return m_keyboardFocus; }

Q_SIGNALS:
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_keyboardFocus = false;
};

} // namespace corvane::ui
