/*
 * Builds the header and rows of the employee table. rows wraps each employee in an
 * EmployeeTableRow, whose buildCells later turns the record into one cell per header column. Most
 * cells are plain text, but the first carries a paint function that looks its picture up in the
 * shared image cache on every draw. That ties the table to the screen: a picture that was missing
 * at first shows up when the screen repaints the viewport.
 */
#include "features/employees/employees_table.h"

#include "core/async/detach.h"
#include "features/paged_list/list_table_cells.h"
#include "ui_kit/images/app_network_image_widget.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/table/secure_status_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QPainter>

namespace corvane {

namespace {
// The picture is painted from the shared cache; a row asks for it once it is first drawn, and the
// screen repaints when it arrives.
ui::AppTableCell avatarAndNames(const domain::User &user)
{
    ui::AppTableCell cell;
    const QColor dark = ui::colors().darkText;
    cell.lines = {{user.lastName, ui::AppTextStyles::manrope12Regular(), dark},
                  {user.firstName, ui::AppTextStyles::manrope12Regular(), dark}};
    cell.pictureWidth = EmployeesTable::avatarDiameter;
    const std::optional<QString> address = EmployeesTable::avatarAddress(user);
    // The address is captured by value because painting happens long after this function returns.
    // Without an address the url is a default QUrl, which is not valid, so the cache is skipped
    // and paintAvatar gets a null image.
    cell.picture = [url = address ? QUrl(*address) : QUrl()](QPainter &p, const QRectF &box) {
        const qreal d = EmployeesTable::avatarDiameter;
        // Left-aligned and centred vertically: in a box with top 0 and height 56 the centre is 28,
        // so the circle starts at 28 - 16 = 12.
        const QRectF circle(box.left(), box.center().y() - d / 2, d, d);
        QImage image;
        if (url.isValid()) {
            auto &cache = ui::NetworkImageCache::instance();
            // A hit is painted at once. A miss starts a load and leaves the image null for this
            // draw. An address that already failed is not asked for again, or every repaint would
            // start another attempt.
            if (auto hit = cache.cached(url))
                image = *hit;
            else if (!cache.hasFailed(url))
                detach(cache.load(url), QStringLiteral("avatar"));
        }
        ui::AppNetworkImageWidget::paintAvatar(p, circle, image);
    };
    return cell;
}
} // namespace

std::optional<QString> EmployeesTable::avatarAddress(const domain::User &user)
{
    // An empty string counts as missing, so an empty small picture still falls through to the full
    // one.
    if (user.linkProfilePictureMini && !user.linkProfilePictureMini->isEmpty())
        return user.linkProfilePictureMini;
    if (user.linkProfilePicture && !user.linkProfilePicture->isEmpty())
        return user.linkProfilePicture;
    return std::nullopt;
}

QString EmployeesTable::officeLines(const std::optional<QString> &address)
{
    // The comma stays at the end of its line: "Main St 5, Floor 2" becomes "Main St 5," and "Floor
    // 2". A missing address gives an empty string, which buildCells splits into one empty line.
    return address.value_or(QString()).replace(QStringLiteral(", "), QStringLiteral(",\n"));
}

QList<ui::AppTableCell> EmployeeTableRow::buildCells() const
{
    const domain::User &user = data().user;
    ui::AppTableCell office;
    for (const QString &line : EmployeesTable::officeLines(user.officeAddress).split(QLatin1Char('\n')))
        office.lines << ui::AppTableCellLine{line, ui::AppTextStyles::manrope12Regular(), ui::colors().darkText};
    // The order must follow the columns in header(), since cells and columns are matched by
    // position alone.
    return {avatarAndNames(user),
            ui::SecureStatusWidget::cell(data().securityStatus.status),
            ListTableCells::text(user.email),
            ListTableCells::text(user.jobTitle.value_or(QString())),
            ListTableCells::text(user.unit.value_or(QString())),
            ListTableCells::text(user.department.value_or(QString())),
            ListTableCells::text(user.division.value_or(QString())),
            office};
}

ui::AppTableHeader EmployeesTable::header()
{
    using Size = ui::AppTableColumnSize;
    return ListTableCells::header(
        {ListTableCells::column("employees.table.headers.names", Size::medium, Qt::AlignLeft, 150),
         ListTableCells::column("employees.table.headers.status", Size::small, Qt::AlignHCenter, 70),
         ListTableCells::column("employees.table.headers.email", Size::large),
         ListTableCells::column("employees.table.headers.jobTitle", Size::medium),
         ListTableCells::column("employees.table.headers.unit", Size::medium),
         ListTableCells::column("employees.table.headers.department", Size::small),
         ListTableCells::column("employees.table.headers.division", Size::medium),
         ListTableCells::column("employees.table.headers.officeAddress", Size::medium)});
}

ui::AppTableRows EmployeesTable::rows(const QList<domain::EmployeeStatus> &employees,
                                      std::function<void(const domain::EmployeeStatus &)> onTap)
{
    ui::AppTableRows rows;
    rows.reserve(employees.size());
    // Rows keep the list's order, and each holds its own copy of onTap.
    for (const domain::EmployeeStatus &employee : employees)
        rows.push_back(std::make_shared<EmployeeTableRow>(employee, onTap));
    return rows;
}

} // namespace corvane
