// Laying out and painting one page of 20 employee-like rows in the kit's table, against a bare
// QTableView over a plain model of the same data, in the same run. Ends with
// "table paint_ratio=R" (kit time / bare time). Build it in Release for numbers that mean anything.
#include "core/localization/app_localization.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/app_table_view.h"
#include "ui_kit/table/secure_status_widget.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane;
using namespace corvane::ui;

namespace {

constexpr int kRows = 20;
// Works out to 1100 × 1238. The 60 per row matches the section height set in barePage, so change
// the two together. Both widgets and the target image take this size, which keeps the painted area
// equal on the two sides.
const QSize kSize(1100, 36 + kRows * 60 + 2);

struct Employee
{
    QString name;
    QString email;
    QString job;
    QString unit;
    QString department;
    QString office;
    SecurityStatus status;
};

// The data is the same on each run, so results can be compared between runs. Every third index
// counts as insecure: 0, 3, 6 and so on up to 18, which gives 7 insecure rows and 13 secure ones.
std::vector<Employee> employees()
{
    std::vector<Employee> out;
    for (int i = 0; i < kRows; ++i) {
        out.push_back(Employee{
            QStringLiteral("Ivan Petrov %1").arg(i), QStringLiteral("employee%1@corvane.example").arg(i),
            QStringLiteral("Senior engineer"), QStringLiteral("Platform"), QStringLiteral("Engineering"),
            QStringLiteral("Gdańsk, Długa 1"), i % 3 == 0 ? SecurityStatus::insecure : SecurityStatus::secure});
    }
    return out;
}

class EmployeeRow : public AppTableDataRow<Employee>
{
public:
    using AppTableDataRow::AppTableDataRow;
    // The cells must come in the order of the columns in header(): name, email, unit, department,
    // office, status. A cell added here needs a column there, and a matching item in barePage to
    // keep the comparison fair.
    QList<AppTableCell> buildCells() const override
    {
        const auto &c = colors();
        const TextStyle style = AppTextStyles::manrope12Regular();
        AppTableCell name;
        name.lines = {{data().name, AppTextStyles::manrope12SemiBold(), c.darkText}, {data().job, style, c.greyText}};
        return {name,
                AppTableCell::text(data().email, style, c.darkText),
                AppTableCell::text(data().unit, style, c.darkText),
                AppTableCell::text(data().department, style, c.darkText),
                AppTableCell::text(data().office, style, c.darkText),
                SecureStatusWidget::cell(data().status)};
    }
    // False whatever the status, so the seven insecure rows differ from the others only through
    // their last cell, as they do in the bare table.
    bool isInsecure() const override { return false; }
};

AppTableHeader header()
{
    // Titles go through fromLatin1, so one with characters outside Latin-1 would come out garbled.
    // Status is written out in full below because this helper always aligns left and leaves the
    // last field empty.
    auto column = [](const char *title, AppTableColumnSize size) {
        return AppTableColumn{QString::fromLatin1(title), Qt::AlignLeft, size, {}};
    };
    return AppTableHeader{AppTextStyles::manrope12SemiBold(),
                          colors().greyText,
                          {column("Name", AppTableColumnSize::large), column("Email", AppTableColumnSize::large),
                           column("Unit", AppTableColumnSize::medium), column("Department", AppTableColumnSize::medium),
                           column("Office", AppTableColumnSize::medium),
                           AppTableColumn{QStringLiteral("Status"), Qt::AlignHCenter, {}, 70}}};
}

// One page: a fresh widget with its data, laid out and painted into an image.
void kitPage(const std::vector<Employee> &data, QImage &target)
{
    // The table is built and destroyed inside the call, so a timed run covers construction,
    // filling, layout, painting and teardown. barePage does the same with its model and view.
    AppTable table(header());
    AppTableRows rows;
    for (const auto &e : data)
        rows.push_back(std::make_shared<EmployeeRow>(e, [](const Employee &) {}));
    table.setRows(std::move(rows));
    table.resize(kSize);
    // QWidget::render lays out a widget that was never shown before painting it, so no window has
    // to appear and no paint event has to be waited for.
    table.render(&target);
}

void barePage(const std::vector<Employee> &data, QImage &target)
{
    // Declared before the view so that it is destroyed after it: setModel does not take ownership.
    // The model does own the items handed to setItem, which is why they are never deleted here.
    QStandardItemModel model(kRows, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Unit"),
                                     QStringLiteral("Department"), QStringLiteral("Office"), QStringLiteral("Status")});
    for (int r = 0; r < kRows; ++r) {
        // Indexes by kRows, not by the size of the data, so the vector must hold at least kRows
        // employees. kitPage walks whatever it is given.
        const Employee &e = data[r];
        // Name and job share one string with a line break, the counterpart of the two-line cell
        // that EmployeeRow builds.
        model.setItem(r, 0, new QStandardItem(e.name + QLatin1Char('\n') + e.job));
        model.setItem(r, 1, new QStandardItem(e.email));
        model.setItem(r, 2, new QStandardItem(e.unit));
        model.setItem(r, 3, new QStandardItem(e.department));
        model.setItem(r, 4, new QStandardItem(e.office));
        model.setItem(r, 5,
                      new QStandardItem(e.status == SecurityStatus::secure ? QStringLiteral("Secure")
                                                                           : QStringLiteral("Insecure")));
    }
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(60);
    view.horizontalHeader()->setStretchLastSection(true);
    view.resize(kSize);
    view.render(&target);
}

template<class F> double medianMicros(F &&run)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    // Runs until both limits are met: 1.5 seconds and 15 samples. A 10 ms page gives about 150
    // samples; a 200 ms page has only about 8 when the time is up and goes on to 15, taking some 3
    // seconds.
    while (total.elapsed() < 1500 || times.size() < 15) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle samples. A median keeps a few slow
    // runs from shifting the result as they would a mean.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppLocalization::init();
    AppTheme::apply(app);
    const auto data = employees();
    // Allocated once and painted over by each run, so creating the image is not part of either
    // time.
    QImage target(kSize, QImage::Format_ARGB32_Premultiplied);
    // Warm the glyph and icon caches for both sides before timing.
    kitPage(data, target);
    barePage(data, target);
    const double bare = medianMicros([&] { barePage(data, target); });
    const double kit = medianMicros([&] { kitPage(data, target); });
    std::printf("bare QTableView page: %.0f us\n", bare);
    std::printf("AppTable page:        %.0f us\n", kit);
    // Above 1 the kit is slower: 3000 us against 2000 us prints 1.50.
    std::printf("table paint_ratio=%.2f\n", kit / bare);
    return 0;
}
