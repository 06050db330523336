/*
 * Builds the headings and cells that list tables share, so that their fonts and colours are chosen
 * in one place. The regular text cell is the base for sessions: all five of their cells start from
 * it, and the place cell may then get a flag painter on top. Colours are read from ui::colors() at
 * each call; nothing is stored between calls.
 */
#include "features/paged_list/list_table_cells.h"

#include "core/localization/app_localization.h"
#include "core/utils/date_time_utils.h"
#include "ui_kit/controls/country_flag_widget.h"
#include "ui_kit/controls/operating_system_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QPainter>

namespace corvane {

namespace {
constexpr int kOperatingSystemSize = 28;
constexpr QSize kFlagSize{24, 18};
} // namespace

ui::AppTableHeader ListTableCells::header(const QList<ui::AppTableColumn> &columns)
{
    return ui::AppTableHeader{ui::AppTextStyles::manrope12SemiBold(), ui::colors().greyText, columns};
}

// The key is translated during this call, so the column holds finished text rather than the key.
ui::AppTableColumn ListTableCells::column(const char *titleKey, ui::AppTableColumnSize size, Qt::Alignment alignment,
                                          std::optional<int> fixedWidth)
{
    return ui::AppTableColumn{AppLocalization::translate(QString::fromLatin1(titleKey)), alignment, size, fixedWidth};
}

ui::AppTableCell ListTableCells::text(const QString &text)
{
    return ui::AppTableCell::text(text, ui::AppTextStyles::manrope12Regular(), ui::colors().darkText);
}

ui::AppTableCell ListTableCells::semiBoldText(const QString &text)
{
    return ui::AppTableCell::text(text, ui::AppTextStyles::manrope12SemiBold(), ui::colors().darkText);
}

ui::AppTableCell ListTableCells::operatingSystem(domain::OperatingSystem system)
{
    ui::AppTableCell cell = ui::AppTableCell::iconOnly(ui::OperatingSystemWidget::iconOf(system), kOperatingSystemSize,
                                                       std::nullopt, ui::OperatingSystemWidget::nameOf(system));
    cell.alignment = Qt::AlignCenter;
    return cell;
}

ui::AppTableCell ListTableCells::nameAndModel(const domain::Device &device)
{
    ui::AppTableCell cell;
    const QColor dark = ui::colors().darkText;
    cell.lines = {{device.name, ui::AppTextStyles::manrope12Regular(), dark},
                  {device.model, ui::AppTextStyles::manrope12Regular(), dark}};
    return cell;
}

QList<ui::AppTableCell> ListTableCells::session(const domain::DeviceSession &session)
{
    const domain::Location &location = session.securityStatus.location;
    ui::AppTableCell place = text(domain::stringify(location));
    // A missing country code is looked up as an empty string. When no flag is found the cell stays
    // plain text, with no picture width set.
    const QString flag = ui::CountryFlagWidget::flagAsset(location.countryCode.value_or(QString()));
    if (!flag.isEmpty()) {
        place.pictureWidth = kFlagSize.width();
        // The flag is captured by value because the painter runs after this function has returned.
        // It sits at the left edge, centred vertically: in a box 40 high starting at 0, the 18
        // high flag starts at 20 - 9 = 11.
        place.picture = [flag](QPainter &p, const QRectF &box) {
            const QRectF rect(box.left(), box.center().y() - kFlagSize.height() / 2.0, kFlagSize.width(),
                              kFlagSize.height());
            ui::CountryFlagWidget::paintFlag(p, rect, flag);
        };
    }
    QString closed;
    QString total;
    // An open session leaves both strings empty, but their cells are still returned, so a row has
    // five cells either way.
    if (session.closedAt) {
        closed = DateTimeUtils::format(*session.closedAt, DateFormatType::dateTimeShort);
        // Counted from opening to closing: 10:00:00 to 10:01:30 gives 90000 ms.
        total = DateTimeUtils::formatDuration(std::chrono::milliseconds(session.createdAt.msecsTo(*session.closedAt)));
    }
    // The order is fixed, so a table showing these cells has to list its columns the same way.
    return {text(session.securityStatus.ip.value_or(QString())), place,
            text(DateTimeUtils::format(session.createdAt, DateFormatType::dateTimeShort)), text(closed), text(total)};
}

} // namespace corvane
