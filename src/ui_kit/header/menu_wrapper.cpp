#include "ui_kit/header/menu_wrapper.h"

#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/header/menu_widget.h"
#include "ui_kit/menu/menu_modal_layer.h"
#include "ui_kit/theme/app_colors.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kPaddingH = 8;
constexpr double kTapOpacity = 0.7;
constexpr double kHoverOpacity = 0.85;
constexpr qreal kMenuShadowBlur = 10;
} // namespace

MenuWrapper::MenuWrapper(QWidget *anchorContent, QList<MenuItem> items, std::function<void(bool)> onOpenChanged,
                         QWidget *parent)
    : QWidget(parent)
    , m_onOpenChanged(std::move(onOpenChanged))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPaddingH, 0, kPaddingH, 0);
    layout->addWidget(anchorContent);
    anchorContent->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The anchor is made of child widgets; their opacity follows the engine through an effect.
    m_opacity = new QGraphicsOpacityEffect(anchorContent);
    m_opacity->setOpacity(1.0);
    anchorContent->setGraphicsEffect(m_opacity);
    m_area = new GestureArea(this, HoverConfiguration::fade(kHoverOpacity), TapConfiguration{kTapOpacity, {}});
    connect(m_area, &GestureArea::changed, this, [this] { m_opacity->setOpacity(m_area->opacity()); });
    m_area->setAccessibleRole(QAccessible::ButtonMenu);
    setItems(std::move(items));
}

MenuWrapper::~MenuWrapper()
{
    // Losing the focus while the base class tears down makes the engine report a change; the
    // handler would read members that are already gone.
    disconnect(m_area, nullptr, this, nullptr);
    // The open menu goes with its anchor, without telling this half-destroyed anchor about it.
    if (m_layer) {
        m_layer->disconnect(this);
        m_layer->dismiss();
    }
}

void MenuWrapper::setItems(QList<MenuItem> items)
{
    m_items = std::move(items);
    // A menu without entries has nothing to open.
    m_area->setOnTap(m_items.isEmpty() ? std::function<void()>() : [this] { open(); });
}

void MenuWrapper::open()
{
    if (m_items.isEmpty() || isOpen())
        return;
    // The card may outlive this anchor by a turn of the event loop (its layer is deleted later).
    QPointer<MenuWrapper> self(this);
    auto *card = new MenuWidget(m_items, [self] {
        if (self)
            self->close();
    });
    m_layer =
        MenuModalLayer::open(this, card, MenuCardMetrics::headerMenu(),
                             MenuLayerLook{BoxShadow{colors().softShadow, kMenuShadowBlur, 0, {}}, MenuWidget::radius});
    connect(m_layer, &MenuModalLayer::closed, this, [this] {
        if (m_onOpenChanged)
            m_onOpenChanged(false);
    });
    if (m_onOpenChanged)
        m_onOpenChanged(true);
}

void MenuWrapper::close()
{
    if (m_layer)
        m_layer->close();
}

} // namespace corvane::ui
