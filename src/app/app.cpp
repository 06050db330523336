#include "app/app.h"

#include "core/registry/registry.h"
#include "navigation/app_router.h"
#include "navigation/route_names.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

// Start-up timing for the footprint benchmark; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(lcFrames, "corvane.frames", QtWarningMsg)

namespace corvane {

namespace {
// Forwards to the popup layer while it exists; popups asked for after the window is gone are
// dropped.
class PopupLayerPresenter : public PopupPresenter
{
public:
    explicit PopupLayerPresenter(ui::PopupNotificationsWidget *layer)
        : m_layer(layer)
    {
    }
    void showPopup(const PopupRequest &request) override
    {
        if (m_layer)
            m_layer->showPopup(request);
    }

private:
    QPointer<ui::PopupNotificationsWidget> m_layer;
};
} // namespace

App::App(AppRouter &router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colors().white);
    p.setColor(QPalette::WindowText, ui::colors().darkText);
    setPalette(p);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *navigator = router.rootNavigator();
    auto *popups = new ui::PopupNotificationsWidget(navigator, this);
    layout->addWidget(popups);
    // State containers below the UI reach the popup layer through the registry.
    Registry::instance().registerInstance<PopupPresenter>(std::make_shared<PopupLayerPresenter>(popups));
    // A service that cannot be built keeps the app where it is (for instance on the sign-in page
    // after a successful sign-in); say so instead of doing nothing.
    connect(&Registry::instance(), &Registry::registrationFailed, popups, [popups](const QString &reason) {
        PopupRequest request = PopupRequest::fromErrorText(QStringLiteral("errors.unknownException"));
        request.details = reason;
        request.persistent = true;
        popups->showPopup(request);
    });
    router.replaceAll(QString::fromLatin1(routes::SplashRoute));
}

App::~App()
{
    // The router owns its navigator; take it back before this widget deletes its children.
    if (auto *layer = findChild<ui::PopupNotificationsWidget *>()) {
        if (QWidget *navigator = layer->child())
            navigator->setParent(nullptr);
    }
}

} // namespace corvane

namespace corvane {

void App::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_firstFramePainted) {
        m_firstFramePainted = true;
        qCInfo(lcFrames).noquote() << "first frame painted";
    }
}

} // namespace corvane
