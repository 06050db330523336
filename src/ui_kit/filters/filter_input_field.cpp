/*
 * Builds a filter field as a framed, clickable box around a content widget showing either a grey
 * title or the chosen value, plus an optional icon. The configuration is the single source:
 * setConfig() stores it and rebuild() replaces the content as a whole instead of editing it. The
 * frame is painted by the field at full strength, while the content parts read the field's current
 * opacity each time they paint, so a repaint of them is what shows the fade.
 */
#include "ui_kit/filters/filter_input_field.h"

#include "ui_kit/filters/clear_button.h"
#include "ui_kit/filters/selected_option_content.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kIconGap = 12;
constexpr int kIconSize = 20;
constexpr qreal kValueRadius = 5;
constexpr qreal kFieldRadius = 6;
} // namespace

// The title alone, in grey, while nothing is chosen.
class FilterContent::Title : public QWidget
{
public:
    Title(QString text, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
    {
        setFont(AppTextStyles::manrope12Regular().font());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    const QString &text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font());
        // Rounded up, so a text 57.2 pixels wide gets 58 and is not elided at its preferred size.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))), int(std::ceil(fm.height())));
    }
    // Lets a layout squeeze the title down to 20 pixels; paintEvent() then shortens the text with
    // an ellipsis.
    QSize minimumSizeHint() const override { return QSize(20, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(inheritedOpacity(this));
        p.setFont(font());
        p.setPen(colors().greyText);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
};

// The trailing icon, fading with the field.
class FieldIcon : public QWidget
{
public:
    FieldIcon(AppIcon icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        setFixedSize(kIconSize, kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(inheritedOpacity(this));
        m_icon.paint(p, rect(), colors().greyText);
    }

private:
    AppIcon m_icon;
};

FilterContent::FilterContent(const FilterInputFieldConfig &config, QWidget *parent)
    : QWidget(parent)
    , m_hasValue(!config.chosenValues.isEmpty())
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_valueArea = new QWidget(this);
    auto *valueLayout = new QHBoxLayout(m_valueArea);
    valueLayout->setContentsMargins(8, 4, 8, 4);
    valueLayout->setSpacing(0);
    // Exactly one of m_selected and m_title is created here, and text() relies on that. m_hasValue
    // is fixed for the life of the widget, so going from empty to chosen needs a new
    // FilterContent.
    if (m_hasValue) {
        const QString label = config.selectedTitle.value_or(config.title);
        // A missing valueText function gives an empty value; calling an empty std::function would
        // throw.
        const QString value = config.valueText ? config.valueText(config.chosenValues) : QString();
        m_selected = new SelectedOptionContent(label, config.type, int(config.chosenValues.size()), value,
                                               config.onClear, m_valueArea);
        valueLayout->addWidget(m_selected);
    } else {
        m_title = new Title(config.title, m_valueArea);
        valueLayout->addWidget(m_title);
    }
    // The value area takes the spare width, while the icon keeps its fixed size at the end. An
    // icon adds 12 + 20 = 32 pixels to the row.
    row->addWidget(m_valueArea, 1);
    if (!config.icon.isNull()) {
        row->addSpacing(kIconGap);
        row->addWidget(new FieldIcon(config.icon, this));
    }
}

QString FilterContent::text() const
{
    // With no selected content the title must exist, so it is read without a check.
    return m_selected ? m_selected->text() : m_title->text();
}

void FilterContent::paintEvent(QPaintEvent *)
{
    if (!m_hasValue)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(inheritedOpacity(this));
    p.setPen(Qt::NoPen);
    p.setBrush(colors().faintShadow);
    // The value area's geometry is already in this widget's coordinates, so it can be drawn as it
    // is. The pad lies under the text because a parent paints before its children.
    p.drawRoundedRect(QRectF(m_valueArea->geometry()), kValueRadius, kValueRadius);
}

FilterInputField::FilterInputField(FilterInputFieldConfig config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    HoverConfiguration hover;
    hover.effect = HoverEffect::fade;
    hover.hoverOpacity = 0.8;
    // The tap action is left empty here; rebuild() fills it in from the configuration, also after
    // each setConfig().
    m_area = new GestureArea(this, hover, TapConfiguration{0.7, {}},
                             BoxDecoration{colors().white, colors().borderGrey, 1, kFieldRadius});
    m_area->setAccessibleRole(QAccessible::Button);
    rebuild();
}

void FilterInputField::setConfig(FilterInputFieldConfig config)
{
    m_config = std::move(config);
    rebuild();
}

// Swaps in content made from m_config. The gesture area survives the swap, so it has to be given
// the new tap action each time.
void FilterInputField::rebuild()
{
    m_area->setOnTap(m_config.onTap);
    // Null on the first call from the constructor. Later the old content leaves the layout and is
    // hidden at once, so it takes no room beside the new one while it waits for deletion.
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        // The old content may be inside its own clear button's tap.
        m_content->deleteLater();
    }
    m_content = new FilterContent(m_config, this);
    layout()->addWidget(m_content);
    // The accessible name follows the visible text, so it must be set after the new content
    // exists.
    setAccessibleName(m_content->text());
    // The new text may need another width, so the parent layout is told to ask for the size again.
    updateGeometry();
    update();
}

void FilterInputField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background and the outline stay; the content fades.
    m_area->paintDecoration(p, rect());
    m_area->paintFocusRing(p, rect(), kFieldRadius);
}

} // namespace corvane::ui
