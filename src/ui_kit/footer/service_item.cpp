/*
 * Shows a footer label, and beside it a slot whose widget changes once. The constructor fills the
 * slot with a loader and starts a detached coroutine that awaits the value; its outcome leads to
 * showValue() or showFailure(), and both swap the slot's widget through replaceSlot().
 */
#include "ui_kit/footer/service_item.h"

#include "core/async/detach.h"
#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_icon_widget.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>
#include <QPointer>

namespace corvane::ui {

namespace {
constexpr int kGap = 6;
constexpr int kErrorIconSize = 20;

// Expects a non-null slot that sits in its parent's layout. The old widget stays a child until the
// event loop deletes it, so it is hidden at once.
void replaceSlot(QWidget *&slot, QWidget *next)
{
    auto *layout = slot->parentWidget()->layout();
    // The layout hands back the item that held the old widget: it is ours to delete.
    delete layout->replaceWidget(slot, next);
    slot->hide();
    slot->deleteLater();
    slot = next;
}
} // namespace

struct ServiceItemFutureContentAccess
{
    // The footer may be destroyed while the value is awaited, so the pointer is checked after the
    // wait and a late result is dropped.
    static QCoro::Task<> await(QPointer<ServiceItemFutureContent> item, QCoro::Task<QString> value)
    {
        try {
            const QString result = co_await std::move(value);
            if (item)
                item->showValue(result);
        } catch (...) {
            if (item)
                item->showFailure();
            // Passed on after the error mark is shown, so the failure is not swallowed here.
            throw;
        }
    }
};

ServiceItem::ServiceItem(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppLabel(label, AppTextStyles::manrope14Regular(), colors().linkBlue, this));
}

ServiceItemFutureContent::ServiceItemFutureContent(const QString &label, QCoro::Task<QString> value, Builder builder,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    layout->addWidget(new ServiceItem(label, this));
    m_slot = new AppLoader(AppLoaderSize::extraSmall, this);
    layout->addWidget(m_slot, 0, Qt::AlignVCenter);
    // Comes last because the coroutine starts running at once: a value that is already there would
    // replace m_slot before the constructor returns.
    detach(ServiceItemFutureContentAccess::await(this, std::move(value)), QStringLiteral("footer value"));
}

void ServiceItemFutureContent::showValue(const QString &value)
{
    m_phase = Phase::done;
    QWidget *built = m_builder ? m_builder(value) : new QWidget;
    // The builder may return a widget without a parent; from here on this item owns it.
    built->setParent(this);
    replaceSlot(m_slot, built);
}

void ServiceItemFutureContent::showFailure()
{
    m_phase = Phase::failed;
    auto *icon = new AppIconWidget(AppIcons::errorIcon(), kErrorIconSize, colors().accentRed, this);
    icon->setDescription(AppLocalization::translate(QStringLiteral("errors.unknownException")));
    replaceSlot(m_slot, icon);
}

} // namespace corvane::ui
