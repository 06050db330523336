/*
 * Lays out the top bar and the user block that opens a menu from it. The user block wraps avatar,
 * texts and chevron in one anchor and gives it to a MenuWrapper, whose open and close callback
 * drives the chevron's animation. The bar takes that finished block from its caller and places it
 * at the right, after a logo block of fixed width and a stretch that takes up the rest.
 */
#include "ui_kit/header/app_header.h"

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/controls/app_icon_widget.h"
#include "ui_kit/controls/app_shadow_box.h"
#include "ui_kit/controls/logo_widget.h"
#include "ui_kit/header/menu_wrapper.h"
#include "ui_kit/header/ui_kit_user.h"
#include "ui_kit/header/user_info.h"
#include "ui_kit/side_bar/side_bar_configs.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kPaddingV = 16;
constexpr int kLogoLeading = 32;
constexpr int kLogoPadH = 6;
constexpr int kLogoPadV = 4;
constexpr int kTrailing = 16;
constexpr int kChevronGap = 16;
constexpr int kChevronSize = 16;

// A one-pixel line painted as the widget's own background. Without auto-fill a child widget would
// leave the palette's Window colour unpainted. The colour is read once, at construction.
class VerticalDivider : public QWidget
{
public:
    explicit VerticalDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(1);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, colors().dividerGrey);
        setPalette(p);
    }
};
} // namespace

HeaderItem::HeaderItem(const domain::User &user, QList<MenuItem> items, QWidget *parent)
    : QWidget(parent)
    , m_turn(new AnimationController(0.0, this))
{
    // Made without a parent: the MenuWrapper's layout adopts it, and the layout below adopts the
    // wrapper in turn.
    auto *anchor = new QWidget;
    auto *row = new QHBoxLayout(anchor);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kChevronGap);
    m_info = new UserInfo(UiKitUserMapper::userToUlKit(user), anchor);
    row->addWidget(m_info);
    m_chevron = new AppIconWidget(AppIcons::chevronDown(), kChevronSize, colors().darkText, anchor);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);

    m_menu = new MenuWrapper(anchor, std::move(items), [this](bool open) {
        m_turn->animateTo(open ? 1.0 : 0.0, chevronTurnMs, QEasingCurve::InOutQuad);
    });
    m_menu->setAccessibleName(user.fullName());
    // The animated value runs from 0 (closed) to 1 (open), so the chevron's rotation runs from 0
    // to 0.5.
    connect(m_turn, &AnimationController::valueChanged, this, [this](double v) { m_chevron->setRotation(0.5 * v); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menu);
}

// The name is held twice, in the visible label and as the menu's accessible name, so both must be
// set together.
void HeaderItem::setUser(const domain::User &user)
{
    m_info->setUser(UiKitUserMapper::userToUlKit(user));
    m_menu->setAccessibleName(user.fullName());
}

AppHeader::AppHeader(HeaderItem *item, QWidget *parent)
    : QWidget(parent)
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, kPaddingV, 0, kPaddingV);
    row->setSpacing(0);

    // As wide as the expanded side bar, so the divider lines up with its edge.
    auto *logoBlock = new QWidget(bar);
    logoBlock->setFixedWidth(SideBarConfigs::app().expandedWidth);
    auto *logoRow = new QHBoxLayout(logoBlock);
    logoRow->setContentsMargins(kLogoLeading, 0, 0, 0);
    logoRow->setSpacing(0);
    // 76 - 2 * 16 - 2 * 4 leaves 36 for the logo; with its own vertical padding it fills the 44
    // pixels between the bar's margins.
    auto *logo = new LogoWidget(AppHeader::preferredHeight - 2 * kPaddingV - 2 * kLogoPadV, logoBlock);
    logo->setPadding(QMargins(kLogoPadH, kLogoPadV, kLogoPadH, kLogoPadV));
    logoRow->addWidget(logo, 0, Qt::AlignVCenter);
    logoRow->addStretch(1);
    // Comes after the stretch in a block without a right margin, which puts it exactly at the
    // block's right edge.
    logoRow->addWidget(new VerticalDivider(logoBlock));
    row->addWidget(logoBlock);
    row->addStretch(1);
    row->addWidget(item, 0, Qt::AlignVCenter);
    row->addSpacing(kTrailing);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppShadowBox(bar, Qt::BottomEdge, this));
    // A parent layout must not stretch the bar vertically; its height follows from the size hint
    // of its content.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace corvane::ui
