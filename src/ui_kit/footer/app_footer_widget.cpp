/*
 * Puts the version and support items into a BottomBar and can place that footer under a page. The
 * version is read by a coroutine, so the footer appears at once and its value is filled in when
 * the task ends.
 */
#include "ui_kit/footer/app_footer_widget.h"

#include "core/localization/app_localization.h"
#include "core/package_info/package_info_manager.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/footer/bottom_bar.h"
#include "ui_kit/footer/service_item.h"
#include "ui_kit/theme/app_colors.h"

#include <QVBoxLayout>

namespace corvane::ui {

namespace {
// Ends with the formatted text; an exception from getAppInfo() leaves through the task and reaches
// whoever awaits it.
QCoro::Task<QString> readVersion()
{
    const AppInfo info = co_await PackageInfoManager::getAppInfo();
    co_return AppFooterWidget::versionText(info.version, info.buildNumber);
}
} // namespace

QString AppFooterWidget::versionText(const QString &version, const QString &buildNumber)
{
    return QStringLiteral("%1 (%2)").arg(version, buildNumber);
}

AppFooterWidget::AppFooterWidget(QWidget *parent)
    : QWidget(parent)
{
    // Both items are made without a parent: BottomBar's row layout adopts them.
    auto *version = new ServiceItemFutureContent(
        AppLocalization::translate(QStringLiteral("common.version")), readVersion(),
        [](const QString &value) { return new AppLabel(value, AppTextStyles::manrope14Regular(), colors().linkBlue); });
    auto *support = new ServiceItem(AppLocalization::translate(QStringLiteral("common.support")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new BottomBar(version, support, this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

AppFooterWrapperWidget::AppFooterWrapperWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch gives the page the spare height, while the footer's fixed vertical policy keeps
    // it at its hint.
    layout->addWidget(child, 1);
    layout->addWidget(new AppFooterWidget(this));
}

} // namespace corvane::ui
