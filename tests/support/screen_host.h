#pragma once

#include "navigation/app_router.h"
#include "navigation/dialog_overlay.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"
#include "ui_kit/dates/app_calendar_date_picker.h"
#include "ui_kit/menu/menu_modal_layer.h"
#include "ui_kit/popups/popup_notification_stack.h"
#include "ui_kit/popups/popup_notifications_widget.h"

#include <QTest>
#include <QVBoxLayout>

namespace corvane::test {

// A signed-in window for the list screens' containers: the application router over plain pages
// (the real date picker), under the popup layer, 1300 × 800, showing the home shell. A test may
// put real pages in place of plain ones.
class ScreenHost
{
public:
    explicit ScreenHost(const PageTable &realPages = {})
    {
        PageTable pages;
        pages.insert(QString::fromLatin1(routes::AppCalendarDatePickerRoute.name),
                     [](const PageContext &c) -> QWidget * {
                         return new ui::AppCalendarDatePickerPage(
                             c.route.argsAs<AppCalendarDatePickerRouteArgs>()->selectedDates);
                     });
        pages.insert(realPages);
        router = std::make_shared<AppRouter>(test::withPlainPages(pages));
        ui::MenuModalLayer::closeAllOnRouteChange(*router);
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        layer = new ui::PopupNotificationsWidget(router->rootNavigator(), window.get());
        column->addWidget(layer);
        router->replaceAll(Route::home());
        window->resize(1300, 800);
        window->show();
    }

    ~ScreenHost()
    {
        // The router owns its navigator; the layer only shows it.
        if (layer && layer->child())
            layer->child()->setParent(nullptr);
        window.reset();
        router.reset();
    }

    int popups() const { return int(layer->stack().uuids().size()); }
    void clearPopups()
    {
        for (const QString &uuid : layer->stack().uuids())
            layer->stack().removeItem(uuid, true);
    }

    // Ends the open date picker: confirmed with `result`, or dismissed without one.
    bool closePicker(const std::optional<QList<QDateTime>> &result)
    {
        if (!QTest::qWaitFor([this] { return router->openDialog() != nullptr; }))
            return false;
        DialogOverlay *overlay = router->openDialog();
        if (!result) {
            overlay->dismiss();
            return true;
        }
        auto *page = overlay->findChild<ui::AppCalendarDatePickerPage *>();
        return page && DialogOverlay::close(page, QVariant::fromValue(*result));
    }

    std::shared_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
    ui::PopupNotificationsWidget *layer = nullptr;

private:
};

} // namespace corvane::test
