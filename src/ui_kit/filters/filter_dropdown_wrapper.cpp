/*
 * Joins a filter field to its options dropdown and keeps the current option map between them. A
 * tap on the field opens the dropdown in a modal layer; each change there comes back as a whole
 * new map, which is stored, shown in the field and then passed to the owner.
 */
#include "ui_kit/filters/filter_dropdown_wrapper.h"

#include "ui_kit/filters/filter_input_field.h"
#include "ui_kit/filters/filter_options_dropdown.h"
#include "ui_kit/menu/menu_modal_layer.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>

namespace corvane::ui {

FilterDropdownWrapper::FilterDropdownWrapper(const QString &title, FilterOptionMap options,
                                             std::function<void(const FilterOptionMap &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_field = new FilterInputField({}, this);
    layout->addWidget(m_field);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    refreshField();
}

FilterDropdownWrapper::~FilterDropdownWrapper()
{
    // The guarded pointer turns null once the layer is deleted, so only a layer that still exists
    // is dismissed.
    if (m_layer)
        m_layer->dismiss();
}

void FilterDropdownWrapper::setOptions(FilterOptionMap options)
{
    m_options = std::move(options);
    refreshField();
}

// Rebuilds the field's whole configuration from the map, so it must run after each change to
// m_options.
void FilterDropdownWrapper::refreshField()
{
    FilterInputFieldConfig config;
    config.title = m_title;
    config.type = FilterOptionType::multiple;
    config.onTap = [this] { openDropdown(); };
    QStringList names;
    // Entries without an option are skipped for both lists, which keeps names and chosen values in
    // step and in map order.
    for (const auto &entry : std::as_const(m_options)) {
        if (entry.chosen && entry.option) {
            config.chosenValues << entry.option->onSelectMapping();
            names << entry.option->name();
        }
    }
    // The names are captured by value because the field keeps this function after refreshField()
    // returns. value(0) yields an empty string when the list is empty.
    config.valueText = [names](const QVariantList &) { return names.value(0); };
    m_field->setConfig(std::move(config));
}

MenuModalLayer *FilterDropdownWrapper::layer() const
{
    return m_layer.data();
}

FilterOptionsDropdown *FilterDropdownWrapper::dropdown() const
{
    return m_layer ? qobject_cast<FilterOptionsDropdown *>(m_layer->card()) : nullptr;
}

void FilterDropdownWrapper::openDropdown()
{
    // While a layer exists, further taps do nothing, so there is one dropdown per field.
    if (m_layer)
        return;
    // The dropdown may outlive this field by a turn of the event loop (its layer is deleted later).
    QPointer<FilterDropdownWrapper> self(this);
    auto *dropdown = new FilterOptionsDropdown(m_options, [self](const FilterOptionMap &map) {
        if (!self)
            return;
        // The map is stored and shown before the owner hears of it, so options() already returns
        // the new state inside the callback. If the owner answers with setOptions(), that just
        // refreshes the field and does not notify again.
        self->m_options = map;
        self->refreshField();
        if (self->m_onChanged)
            self->m_onChanged(map);
    });
    MenuLayerLook look;
    look.shadow = BoxShadow{colors().faintShadow, 10, 0, QPointF(0, 2)};
    look.radius = FilterOptionsDropdown::radius;
    m_layer = MenuModalLayer::open(m_field, dropdown, MenuCardMetrics::filterDropdown(), look);
}

} // namespace corvane::ui
