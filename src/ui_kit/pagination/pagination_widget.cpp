/*
 * Keeps the current page and the page total, and shows them as a centred row of arrows, numbers,
 * fillers and a page field. Taps and typed pages go through changePage, which clamps the request,
 * rebuilds the row and then reports the new page. setPages is the owner's way in: it rebuilds too
 * but does not call back. A rebuild replaces the arrows, numbers and fillers, while the label and
 * field are kept as long as there are pages, so text being typed is not lost with the old
 * controls.
 */
#include "ui_kit/pagination/pagination_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/pagination/page_button.h"
#include "ui_kit/pagination/page_items.h"
#include "ui_kit/pagination/select_page_input_widget.h"
#include "ui_kit/pagination/widget_join.h"
#include "ui_kit/theme/app_colors.h"

#include <QApplication>
#include <QHBoxLayout>

namespace corvane::ui {

PaginationWidget::PaginationWidget(int currentPage, int totalPages, std::function<void(int)> onPageChanged,
                                   const QString &goToPageLabel, QWidget *parent)
    : QWidget(parent)
    , m_current(currentPage)
    , m_total(totalPages)
    , m_onPageChanged(std::move(onPageChanged))
    , m_goToPageLabel(goToPageLabel)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);
    m_row = new QHBoxLayout;
    m_row->setSpacing(0);
    outer->addLayout(m_row);
    outer->addStretch(1);
    rebuild();
}

SelectPageInputWidget *PaginationWidget::pageInput() const
{
    // The count decides, not the pointer: after a drop to zero pages the field still exists until
    // its deferred deletion runs.
    return m_total > 0 ? m_input.data() : nullptr;
}

AppLabel *PaginationWidget::goToPageLabel() const
{
    return m_total > 0 ? m_label.data() : nullptr;
}

void PaginationWidget::setPages(int currentPage, int totalPages)
{
    // Repeating the current values costs nothing and leaves the widgets alone. An owner may
    // therefore answer onPageChanged by passing the same page and total back.
    if (currentPage == m_current && totalPages == m_total)
        return;
    m_current = currentPage;
    m_total = totalPages;
    rebuild();
}

void PaginationWidget::changePage(int requested)
{
    // Page 12 of 10 becomes 10, and page 0 becomes 1. If the result is the current page, there is
    // neither a rebuild nor a callback.
    const int page = clampPage(requested, m_total);
    if (page == m_current)
        return;
    // State and row are updated before the callback runs, so an owner that calls setPages from
    // inside it meets the new page, not the old one.
    m_current = page;
    rebuild();
    if (m_onPageChanged)
        m_onPageChanged(page);
}

void PaginationWidget::rebuild()
{
    // Whether the keyboard was on one of the controls that are about to be replaced.
    QWidget *focused = QApplication::focusWidget();
    // Focus inside the page field does not count, because the field survives the rebuild and keeps
    // its own focus.
    const bool hadFocus = focused && isAncestorOf(focused) && !(m_input && m_input->isAncestorOf(focused));
    const GestureArea *focusedArea = hadFocus ? GestureArea::of(focused) : nullptr;
    // The reason is carried over so that focus gained by keyboard is still treated as such on the
    // new control.
    const Qt::FocusReason reason =
        focusedArea && focusedArea->hasKeyboardFocus() ? Qt::TabFocusReason : Qt::OtherFocusReason;

    // Controls are replaced, not edited; the old ones may be in the middle of their own tap.
    QList<QWidget *> old = m_items;
    old << m_previous << m_next;
    for (QWidget *w : old) {
        if (!w)
            continue;
        m_row->removeWidget(w);
        // Deletion waits for the event loop, so the old control must be hidden now or it would
        // show alongside its replacement.
        w->hide();
        w->deleteLater();
    }
    // Gaps go; the label and the field stay and are added again below.
    while (QLayoutItem *item = m_row->takeAt(0))
        delete item;
    m_items.clear();

    // The handlers read m_current when tapped, not when built. The arrow is disabled on page 1, as
    // the next one is on the last page.
    m_previous = new PageControlButton(
        AppIcons::chevronLeft(), m_current > 1, [this] { changePage(m_current - 1); },
        AppLocalization::translate(QStringLiteral("pagination.previousPage")), this);
    m_next = new PageControlButton(
        AppIcons::chevronRight(), m_current < m_total, [this] { changePage(m_current + 1); },
        AppLocalization::translate(QStringLiteral("pagination.nextPage")), this);
    QWidget *selected = nullptr;
    for (const std::optional<int> &item : pageItems(m_total, m_current)) {
        if (!item) {
            m_items << new PageFillerWidget(this);
            continue;
        }
        auto *button = new PageButton(
            *item, *item == m_current, [this](int page) { changePage(page); }, this);
        // Stays null when the current page is not among the items, for example when there are no
        // pages.
        if (*item == m_current)
            selected = button;
        m_items << button;
    }
    QList<QWidget *> row{m_previous};
    row << m_items << m_next;
    widgetJoin(m_row, row, gap);

    if (m_total > 0) {
        if (!m_label) {
            m_label = new AppLabel(m_goToPageLabel, AppTextStyles::manrope14Regular(), colors().greyText, this);
            m_input = new SelectPageInputWidget(
                m_total, [this](int page) { changePage(page); }, m_goToPageLabel, this);
        }
        // A kept field still holds the total from its creation or the last rebuild, so it is told
        // the new one each time.
        m_input->setTotalPages(m_total);
        m_row->addSpacing(10);
        m_row->addWidget(m_label);
        m_row->addSpacing(6);
        m_row->addWidget(m_input);
        m_label->show();
        m_input->show();
    } else if (m_label) {
        // No pages: neither the label nor the field.
        m_label->setParent(nullptr);
        m_label->deleteLater();
        m_input->setParent(nullptr);
        m_input->deleteLater();
    }
    // Tab order follows the row.
    QWidget *previous = m_previous;
    for (QWidget *w : row.mid(1)) {
        // New widgets join the end of the focus chain, behind a field that was kept. Without this,
        // Tab would reach the field before the page numbers.
        setTabOrder(previous, w);
        previous = w;
    }
    if (m_input)
        setTabOrder(previous, m_input);
    // Last, once the new controls are in place: the selected page takes the focus, or the previous
    // arrow if no page is selected.
    if (hadFocus)
        (selected ? selected : m_previous)->setFocus(reason);
}

} // namespace corvane::ui
