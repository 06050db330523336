/*
 * Adjusts the Fusion style for push buttons, scroll bars and focus frames, and passes everything
 * else to it. Scroll bar geometry is worked out in one place, subControlRect, which
 * drawComplexControl also uses, so the painted handle matches the area that reacts to the mouse.
 * Button panels are drawn by a helper reached through drawPrimitive, while their size is set in
 * sizeFromContents. Colours come from the shared palette at each paint.
 */
#include "ui_kit/theme/app_proxy_style.h"

#include "ui_kit/theme/app_colors.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace corvane::ui {

namespace {
constexpr int kScrollBarExtent = 10;
constexpr int kScrollBarHandleInset = 2;
constexpr int kScrollBarMinHandle = 32;
// A stock push button as the theme's elevated button: white (stripe grey when disabled), a faint
// shadow, radius 6; the border turns accent red while the button has the keyboard or is the default.
void drawButtonPanel(const QStyleOption &option, QPainter &painter)
{
    const auto &c = colors();
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Keyboard focus is a state flag, but being the default button is a feature found only in the
    // button option, so the cast may fail and leave focus alone to decide.
    bool marked = option.state & QStyle::State_HasFocus;
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(&option))
        marked = marked || (button->features & QStyleOptionButton::DefaultButton);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1-pixel border on whole pixels, and the rest leaves room for the
    // shadow. For a height of 42 the box runs from 1.5 to 40.5, and the shadow, moved down by 1,
    // ends at 41.5.
    const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.faintShadow);
    painter.drawRoundedRect(box.translated(0, 1), AppProxyStyle::buttonRadius, AppProxyStyle::buttonRadius);
    // The order sets the priority: disabled wins over pressed, and pressed over hovered. A
    // disabled button also never gets the red border.
    painter.setBrush(!enabled ? c.stripeGrey : pressed ? c.lightPink : hovered ? c.hoverGrey : c.white);
    painter.setPen(QPen(enabled && marked ? c.accentRed : c.borderGrey, 1));
    painter.drawRoundedRect(box, AppProxyStyle::buttonRadius, AppProxyStyle::buttonRadius);
    painter.restore();
}

} // namespace

// QProxyStyle takes ownership of the style it is given.
AppProxyStyle::AppProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int AppProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kScrollBarMinHandle;
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    switch (hint) {
    // Keeps scroll bars permanently visible rather than as overlays that fade out.
    case SH_ScrollBar_Transient:
        return 0;
    // A left click in the groove moves the handle there instead of scrolling by one page.
    case SH_ScrollBar_LeftClickAbsolutePosition:
        return 1;
    case SH_UnderlineShortcut:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void AppProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // The custom controls draw their own keyboard focus ring.
    if (element == PE_FrameFocusRect)
        return;
    // Returning without the base call keeps Fusion's own panel from being drawn over this one.
    if (element == PE_PanelButtonCommand) {
        drawButtonPanel(*option, *painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize AppProxyStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                      const QWidget *widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    // The height is fixed whatever the content, and the width is at least as large, so a button
    // with a very short label is never narrower than it is tall.
    if (type == CT_PushButton)
        size = QSize(std::max(size.width(), buttonHeight), buttonHeight);
    return size;
}

QRect AppProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                    const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    // No arrow buttons: the groove is the whole bar.
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    const int range = bar->maximum - bar->minimum;
    // The handle takes the visible share of the content. With a length of 300, a page step of 300
    // and values from 0 to 700 it is 300 * 300 / 1000 = 90; with a maximum of 29700 it would be 3
    // and is raised to 32. An empty range fills the bar. The 64-bit product avoids overflow on
    // long content.
    const int handle =
        range <= 0 ? length
                   : std::max(kScrollBarMinHandle, int(qint64(length) * bar->pageStep / (range + bar->pageStep)));
    // The handle can travel only the length it does not cover. In the example above that is 210,
    // so a slider position of 350 puts it at 105, leaving page areas of 105 on either side.
    const int position =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarSlider:
        return horizontal ? QRect(r.x() + position, r.y(), handle, r.height())
                          : QRect(r.x(), r.y() + position, r.width(), handle);
    case SC_ScrollBarGroove:
        return r;
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(r.x() + position + handle, r.y(), length - position - handle, r.height())
                          : QRect(r.x(), r.y() + position + handle, r.width(), length - position - handle);
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(r.x(), r.y(), position, r.height()) : QRect(r.x(), r.y(), r.width(), position);
    // The arrow buttons get an empty rectangle, so no click can land on them.
    default:
        return {};
    }
}

void AppProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *widget) const
{
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(bar->rect, colors().white);
    // Only the painted handle is inset, not the area that can be grabbed: a vertical bar 10 wide
    // shows a handle 6 wide.
    const QRectF handle =
        QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
            .adjusted(kScrollBarHandleInset, kScrollBarHandleInset, -kScrollBarHandleInset, -kScrollBarHandleInset);
    const bool active = bar->state & (State_MouseOver | State_Sunken);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active ? colors().mutedGrey : colors().borderGrey);
    // Half of the shorter side gives fully rounded ends in either orientation, 3 for a handle 6
    // wide.
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

} // namespace corvane::ui
