/*
 * Shows one of four pages for the device list: loader, error, empty or table. All are built once
 * in the constructor, and `render` picks one for each state, filling the table before it is shown.
 * Buttons and row taps call the container, whose next state comes back through the subscription.
 * The screen closes its container when it is destroyed.
 */
#include "features/my_devices/my_devices_screen.h"

#include "core/localization/app_localization.h"
#include "features/my_devices/device_table.h"
#include "features/my_devices/my_devices_bloc.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/page/page_metrics.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/page_state.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace corvane {

namespace {
QString translated(const char *key)
{
    return AppLocalization::translate(QString::fromLatin1(key));
}
} // namespace

// The body is created first because the scaffold and the pages built later need the same widget.
MyDevicesScreen::MyDevicesScreen(std::shared_ptr<MyDevicesBloc> bloc, QWidget *parent)
    : MyDevicesScreen(std::move(bloc), new QWidget, parent)
{
}

MyDevicesScreen::MyDevicesScreen(std::shared_ptr<MyDevicesBloc> bloc, QWidget *body, QWidget *parent)
    : ui::AppPageScaffold(body, false, {}, parent)
    , m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("MyDevicesScreen"));
    // The buttons' callback holds the container weakly, so a widget does not keep it alive.
    std::weak_ptr<MyDevicesBloc> weak = m_bloc;
    const auto refresh = [weak] {
        if (auto b = weak.lock())
            b->refresh();
    };
    m_stack = new QStackedLayout(body);
    m_loader = new ui::LoadingWidget(ui::AppLoaderSize::big, body);
    m_errorPage = new ui::PageState(ui::AppIcons::computerError(), translated("myDevices.errorPage.description"),
                                    translated("myDevices.errorPage.buttonTitle"), refresh, body);
    m_emptyPage = new ui::PageState(ui::AppIcons::computer(), translated("myDevices.emptyPage.description"),
                                    translated("myDevices.emptyPage.buttonTitle"), refresh, body);
    m_content = new QWidget(body);
    auto *column = new QVBoxLayout(m_content);
    const int padding = ui::PageMetrics::listPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    m_table = new ui::AppTable(DeviceTable::header(), m_content);
    m_table->setMinimumTableWidth(DeviceTable::minimumWidth);
    // Room for the heading and one row, also on a short page. `render` sets the maximum, which for
    // one device equals this minimum.
    m_table->setMinimumHeight(ui::AppTable::defaultHeadingRowHeight + ui::AppTable::defaultDataRowHeight + 2);
    column->addWidget(m_table, 0, Qt::AlignTop);
    column->addStretch(1);
    for (QWidget *page : {m_loader, m_errorPage, m_emptyPage, m_content})
        m_stack->addWidget(page);
    // Subscribed last: the current state is rendered at once and needs the stack and all four
    // pages.
    m_subscription = m_bloc->states().subscribe([this](const MyDevicesState &state) { render(state); });
}

MyDevicesScreen *MyDevicesScreen::create()
{
    return new MyDevicesScreen(MyDevicesBloc::create());
}

MyDevicesScreen::~MyDevicesScreen()
{
    // Cancelled first, so closing the container cannot call `render` on a screen being destroyed.
    m_subscription.cancel();
    m_bloc->close();
}

QWidget *MyDevicesScreen::currentPage() const
{
    return m_stack->currentWidget();
}

void MyDevicesScreen::render(const MyDevicesState &state)
{
    // The order matters: during a refresh after a failure the error flag may still be set, and the
    // loader has to win over it.
    if (state.isLoading) {
        m_stack->setCurrentWidget(m_loader);
    } else if (state.hasError) {
        m_stack->setCurrentWidget(m_errorPage);
    } else if (state.hasData()) {
        std::weak_ptr<MyDevicesBloc> weak = m_bloc;
        m_table->setRows(DeviceTable::rows(state.deviceStatuses, [weak](const domain::DeviceStatus &device) {
            if (auto b = weak.lock())
                b->selectDeviceAction(device.device.id);
        }));
        // As tall as its heading and rows where the page has room; on a shorter page it takes the
        // page's height and its rows scroll, so a long list stays reachable.
        m_table->setMaximumHeight(ui::AppTable::defaultHeadingRowHeight +
                                  ui::AppTable::defaultDataRowHeight * int(state.deviceStatuses.size()) + 2);
        m_stack->setCurrentWidget(m_content);
    } else {
        // Loaded without an error, but there are no devices to list.
        m_stack->setCurrentWidget(m_emptyPage);
    }
}

} // namespace corvane
