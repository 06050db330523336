/*
 * Builds a page as a column: an optional back bar of fixed height over a body that takes the rest.
 * The bar asks the navigation callbacks whether going back is possible, at construction, on each
 * show and on refresh, and hides its button when it is not. While the bar stays visible nothing
 * here notices a stack change, so the owner has to call refresh.
 */
#include "ui_kit/page/app_page_scaffold.h"

#include "core/localization/app_localization.h"
#include "ui_kit/page/page_back_button.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kLeadingGap = 15;
constexpr int kPadding = 8;
} // namespace

PageAppBar::PageAppBar(const QString &backLabel, PageNavigation navigation, QWidget *parent)
    : QWidget(parent)
    , m_navigation(std::move(navigation))
{
    setFixedHeight(preferredHeight);
    auto *row = new QHBoxLayout(this);
    // The left margin comes to 23 and the others to 8, leaving the button 50 of the bar's 66
    // pixels in height.
    row->setContentsMargins(kPadding + kLeadingGap, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    m_button = new PageBackButton(
        backLabel,
        [this] {
            if (m_navigation.goBack)
                m_navigation.goBack();
        },
        this);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    row->addStretch(1);
    refresh();
}

bool PageAppBar::showsBackButton() const
{
    // isHidden reads the button's own flag, so the answer holds even before the page is on screen,
    // when isVisible would be false.
    return !m_button->isHidden();
}

void PageAppBar::refresh()
{
    m_button->setVisible(m_navigation.canGoBack && m_navigation.canGoBack());
}

void PageAppBar::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

PageScaffold::PageScaffold(QWidget *body, const QColor &background, PageAppBar *appBar, QWidget *parent)
    : QWidget(parent)
    , m_appBar(appBar)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar may arrive without a parent, as from AppPageScaffold; adding it to the layout makes
    // it a child of this page.
    if (appBar)
        column->addWidget(appBar);
    column->addWidget(body, 1);
}

AppPageScaffold::AppPageScaffold(QWidget *body, bool showBackBar, PageNavigation navigation, QWidget *parent)
    : PageScaffold(
          body, colors().white,
          showBackBar ? new PageAppBar(AppLocalization::translate(QStringLiteral("common.back")), std::move(navigation))
                      : nullptr,
          parent)
{
}

} // namespace corvane::ui
