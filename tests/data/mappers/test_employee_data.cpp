// What the Employees screen stands on: the company catalogues in the order of their display texts,
// the statuses and the employees in the server's order, and the paged result of an empty page.
#include "data/mappers/employee_status_mapper.h"
#include "data/mappers/employee_statuses_filters_mapper.h"
#include "protocol/entities/employee.h"

#include <QTest>

using namespace corvane;

namespace {

// Names the list that serverFilters() fills and mapped() reads back, so one data-driven test can
// cover all six lists with the same three columns.
enum class Catalogue { departments, divisions, units, jobPositions, workFormats, offices };

// The catalogue of that kind, in server order, with ids 1, 2, 3… in that order.
protocol::EmployeeStatusesFilters serverFilters(Catalogue kind, const QStringList &texts)
{
    protocol::EmployeeStatusesFilters f;
    for (qint64 id = 1; id <= texts.size(); ++id) {
        const QString &text = texts.at(id - 1);
        switch (kind) {
        case Catalogue::departments:
            // The second number is the same for each entry of a list, so it can't influence the
            // order a test observes.
            f.departments << protocol::OrgUnit{id, 1, text};
            break;
        case Catalogue::divisions:
            f.divisions << protocol::OrgUnit{id, 2, text};
            break;
        case Catalogue::units:
            f.units << protocol::OrgUnit{id, 3, text};
            break;
        case Catalogue::jobPositions:
            // The extra "value-N" strings rise with the id. A mapper that sorted by them instead
            // of the text would keep the server order, and the rows that expect another order
            // would fail.
            f.jobPositions << protocol::JobPosition{id, text, QStringLiteral("value-%1").arg(id)};
            break;
        case Catalogue::workFormats:
            f.workFormats << protocol::WorkFormat{id, text, QStringLiteral("value-%1").arg(id)};
            break;
        case Catalogue::offices:
            f.offices << protocol::Office{id, QStringLiteral("PL"), text};
            break;
        }
    }
    return f;
}

// The mapped catalogue of that kind as "id:text" entries, so an id that lost its text shows.
QStringList mapped(Catalogue kind, const domain::EmployeeStatusesFilters &f)
{
    QStringList out;
    // Entries are appended in the order they are read and nothing is sorted in this helper, so the
    // order of the result is the mapper's own.
    auto add = [&out](qint64 id, const QString &text) { out << QStringLiteral("%1:%2").arg(id).arg(text); };
    switch (kind) {
    case Catalogue::departments:
        for (const auto &u : f.departments)
            add(u.id, u.name);
        break;
    case Catalogue::divisions:
        for (const auto &u : f.divisions)
            add(u.id, u.name);
        break;
    case Catalogue::units:
        for (const auto &u : f.units)
            add(u.id, u.name);
        break;
    case Catalogue::jobPositions:
        for (const auto &p : f.jobPositions)
            add(p.id, p.translation);
        break;
    case Catalogue::workFormats:
        for (const auto &w : f.workFormats)
            add(w.id, w.translation);
        break;
    case Catalogue::offices:
        for (const auto &o : f.offices)
            add(o.id, o.address);
        break;
    }
    return out;
}

protocol::EmployeeStatus employee(qint64 id, const QString &lastName, protocol::SecurityStatus status)
{
    protocol::EmployeeStatus e;
    e.user.id = id;
    e.user.email = lastName.toLower() + QStringLiteral("@corvane.dev");
    e.user.firstNameEn = QStringLiteral("Ann");
    e.user.lastNameEn = lastName;
    // A fixed UTC moment keeps the entity independent of the clock and time zone of the machine
    // running the test.
    e.user.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    e.user.updatedAt = e.user.createdAt;
    e.securityStatus.status = status;
    return e;
}

} // namespace

// Lets the enum be stored in a test data column and fetched again. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Catalogue)

class TestEmployeeData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cataloguesSortByDisplayText_data()
    {
        QTest::addColumn<Catalogue>("kind");
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("offices by address, whatever the server order")
            << Catalogue::offices
            << QStringList{"Unter den Linden 5, Berlin", "Prosta 20, Warsaw", "Baker Street 221b, London"}
            << QStringList{"3:Baker Street 221b, London", "2:Prosta 20, Warsaw", "1:Unter den Linden 5, Berlin"};
        QTest::newRow("units by name") << Catalogue::units << QStringList{"Support", "Desktop", "Payments", "Platform"}
                                       << QStringList{"2:Desktop", "3:Payments", "4:Platform", "1:Support"};
        // Upper-case letters have lower code units than lower-case ones: "Z" is 90 and "l" is 108,
        // so "Zoning" comes before "legal affairs".
        QTest::newRow("departments: lower-case initial after every upper-case one")
            << Catalogue::departments << QStringList{"legal affairs", "Sales", "Engineering", "Zoning"}
            << QStringList{"3:Engineering", "2:Sales", "4:Zoning", "1:legal affairs"};
        // The first code units decide: "A" 65, "Z" 90, "z" 122, "Ä" 196. A locale-aware comparison
        // would place "Ärzte" next to "Alpha" and fail this row.
        QTest::newRow("divisions: code units, not a locale's letters")
            << Catalogue::divisions << QStringList{"Ärzte", "zeta", "Alpha", "Zeta"}
            << QStringList{"3:Alpha", "4:Zeta", "2:zeta", "1:Ärzte"};
        // "Engineer" is a prefix of the other two and so precedes them. Digits are compared one by
        // one, not as numbers: after "Engineer " the "1" of 10 is lower than "2", which puts
        // "Engineer 10" first.
        QTest::newRow("job positions: a shorter prefix first, digits before letters")
            << Catalogue::jobPositions << QStringList{"team lead", "Engineer 2", "Engineer", "Engineer 10", "QA"}
            << QStringList{"3:Engineer", "4:Engineer 10", "2:Engineer 2", "5:QA", "1:team lead"};
        QTest::newRow("work formats") << Catalogue::workFormats
                                      << QStringList{"Remote", "field work", "Office", "Hybrid"}
                                      << QStringList{"4:Hybrid", "3:Office", "1:Remote", "2:field work"};
        QTest::newRow("an empty catalogue") << Catalogue::offices << QStringList{} << QStringList{};
    }

    void cataloguesSortByDisplayText()
    {
        QFETCH(Catalogue, kind);
        QFETCH(QStringList, server);
        QFETCH(QStringList, expected);
        // One catalogue is filled and the other five stay empty, so a mapper that mixed up two
        // lists would give an empty or wrong result here.
        const domain::EmployeeStatusesFilters filters =
            EmployeeStatusesFiltersMapper::fromEntity(serverFilters(kind, server));
        QCOMPARE(mapped(kind, filters), expected);
    }

    void statusesKeepServerOrder_data()
    {
        using S = protocol::SecurityStatus;
        using D = domain::SecurityStatus;
        QTest::addColumn<QList<S>>("server");
        QTest::addColumn<QList<D>>("expected");
        QTest::newRow("as the server lists them")
            << QList<S>{S::secure, S::insecure, S::undefined} << QList<D>{D::secure, D::insecure, D::undefined};
        // The same three values as in the row above, in another order. A mapper that sorted them
        // would answer both rows alike and fail at least one.
        QTest::newRow("not sorted") << QList<S>{S::undefined, S::secure, S::insecure}
                                    << QList<D>{D::undefined, D::secure, D::insecure};
        QTest::newRow("none") << QList<S>{} << QList<D>{};
    }

    void statusesKeepServerOrder()
    {
        QFETCH(QList<protocol::SecurityStatus>, server);
        QFETCH(QList<domain::SecurityStatus>, expected);
        protocol::EmployeeStatusesFilters f;
        f.sessionStatuses = server;
        QCOMPARE(EmployeeStatusesFiltersMapper::fromEntity(f).sessionStatuses, expected);
    }

    void emptyPageHasNoDataAndKeepsTheServersNumbers()
    {
        protocol::EmployeeStatusesPaginationModel page;
        // Page 4 lies beyond the last one: 60 employees at 20 per page make 3 pages. The numbers
        // must come through as they are, without being clamped to the page count or zeroed because
        // there are no items.
        page.paginationData = {.page = 4, .totalPages = 3, .totalCount = 60, .countPerPage = 20};
        const auto model = EmployeeStatusMapper::fromPaginationEntity(page);
        QVERIFY(!model.hasData());
        // The domain type is filled by position in another order than the protocol one: total
        // count, page, total pages, count per page. The four values differ, so a swapped pair is
        // noticed.
        QCOMPARE(model.paginationData, (domain::PaginationData{60, 4, 3, 20}));
        QVERIFY(model.timestamp.has_value());
        QVERIFY(model != EmployeeStatusMapper::fromPaginationEntity(page)); // each mapping is a new page
    }

    void employeesKeepServerOrderWithTheirStanding()
    {
        protocol::EmployeeStatusesPaginationModel page;
        page.paginationData = {.page = 1, .totalPages = 1, .totalCount = 2, .countPerPage = 20};
        // Both the ids (9, 3) and the names (Z, B) run downwards, so sorting by either would swap
        // the two employees and break the index checks below.
        page.items = {employee(9, QStringLiteral("Zaitsev"), protocol::SecurityStatus::insecure),
                      employee(3, QStringLiteral("Bogdanov"), protocol::SecurityStatus::undefined)};
        protocol::SessionSecurityStatus open;
        open.open = true;
        open.status = protocol::SecurityStatus::insecure;
        open.ip = QStringLiteral("78.46.12.200");
        // Only the first employee gets an open session. The second must still have none after
        // mapping, which shows that sessions stay with their owner.
        page.items[0].securityStatus.openSessionsSecurityStatuses = {open};

        const auto model = EmployeeStatusMapper::fromPaginationEntity(page);
        QVERIFY(model.hasData());
        QCOMPARE(model.items.size(), 2);
        QCOMPARE(model.items[0].user.id, 9);
        // The domain user has a single last name, and here it must be taken from lastNameEn, the
        // only last name employee() fills.
        QCOMPARE(model.items[0].user.lastName, QStringLiteral("Zaitsev"));
        QCOMPARE(model.items[0].securityStatus.status, domain::SecurityStatus::insecure);
        QCOMPARE(model.items[0].securityStatus.openSessionsSecurityStatuses.size(), 1);
        // Compared as an optional, so a missing address fails the comparison instead of being
        // dereferenced.
        QCOMPARE(model.items[0].securityStatus.openSessionsSecurityStatuses[0].ip,
                 std::optional<QString>(QStringLiteral("78.46.12.200")));
        QCOMPARE(model.items[1].user.id, 3);
        QCOMPARE(model.items[1].securityStatus.status, domain::SecurityStatus::undefined);
        QVERIFY(model.items[1].securityStatus.openSessionsSecurityStatuses.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEmployeeData)
#include "test_employee_data.moc"
