/*
 * Maps a security status to an icon, a colour and a translated description, and offers the result
 * either as a widget or as a painted table cell. Both forms draw on the same three mappings, so
 * they cannot drift apart.
 */
#include "ui_kit/table/secure_status_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/theme/app_colors.h"

namespace corvane::ui {

namespace {

QString description(SecurityStatus status)
{
    switch (status) {
    case SecurityStatus::secure:
        return AppLocalization::translate(QStringLiteral("filters.securityStatusValues.secure"));
    case SecurityStatus::insecure:
        return AppLocalization::translate(QStringLiteral("filters.securityStatusValues.insecure"));
    // Leaves the switch for the shared return below, which also catches a value outside the
    // enumeration. With no default label, compilers can warn when a new status is not handled.
    case SecurityStatus::undefined:
        break;
    }
    return AppLocalization::translate(QStringLiteral("filters.securityStatusValues.undefined"));
}

} // namespace

// The mappings are static, so they can be called here before the base class is constructed.
SecureStatusWidget::SecureStatusWidget(SecurityStatus status, int size, QWidget *parent)
    : AppIconWidget(icon(status), size, color(status), parent)
{
    setDescription(description(status));
}

AppIcon SecureStatusWidget::icon(SecurityStatus status)
{
    switch (status) {
    case SecurityStatus::secure:
        return AppIcons::checkCircle();
    case SecurityStatus::insecure:
        return AppIcons::exclamationCircle();
    case SecurityStatus::undefined:
        break;
    }
    return AppIcons::minusCircle();
}

QColor SecureStatusWidget::color(SecurityStatus status)
{
    switch (status) {
    case SecurityStatus::secure:
        return colors().successGreen;
    case SecurityStatus::insecure:
        return colors().accentRed;
    case SecurityStatus::undefined:
        break;
    }
    return colors().greyText;
}

AppTableCell SecureStatusWidget::cell(SecurityStatus status, int size)
{
    // The description goes along because the icon alone carries no text.
    return AppTableCell::iconOnly(icon(status), size, color(status), description(status));
}

} // namespace corvane::ui
