/*
 * Fills an empty database with the demo company. seedDemo() runs all steps in one transaction:
 * first the catalogues, then the people who refer to them, then pictures and devices for the users
 * read back from the table. The steps pass no ids to each other; they count on SQLite numbering
 * the rows of an empty table 1, 2, 3 in the order of insertion, so the order of the lists below
 * matters. People and devices use separate generators with fixed seeds, so a change in the draws
 * of one leaves the other alone.
 */
#include "demo_seeder.h"

#include "demo_account_devices.h"
#include "dev_database.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QUuid>

namespace corvane::devserver {

namespace {

// Both spellings are UTF-8 and have to be read with QString::fromUtf8(); Latin-1 would garble the
// Cyrillic and the "ś".
struct Pair
{
    const char *en;
    const char *ru;
};

const Pair firstNames[] = {{"Maria", "Мария"},       {"Ivan", "Иван"},       {"Olga", "Ольга"},
                           {"Dmitry", "Дмитрий"},    {"Elena", "Елена"},     {"Sergey", "Сергей"},
                           {"Natalia", "Наталья"},   {"Alexei", "Алексей"},  {"Irina", "Ирина"},
                           {"Mikhail", "Михаил"},    {"Tatiana", "Татьяна"}, {"Pavel", "Павел"},
                           {"Svetlana", "Светлана"}, {"Andrei", "Андрей"},   {"Yulia", "Юлия"}};
const Pair lastNames[] = {{"Sokolov", "Соколов"},   {"Kuznetsov", "Кузнецов"},   {"Popov", "Попов"},
                          {"Lebedev", "Лебедев"},   {"Novikov", "Новиков"},      {"Morozov", "Морозов"},
                          {"Volkov", "Волков"},     {"Fedorov", "Фёдоров"},      {"Orlov", "Орлов"},
                          {"Zaitsev", "Зайцев"},    {"Pavlov", "Павлов"},        {"Semenov", "Семёнов"},
                          {"Golubev", "Голубев"},   {"Bogdanov", "Богданов"},    {"de Vries", "де Врис"},
                          {"van Dijk", "ван Дейк"}, {"Wiśniewski", "Вишневский"}};

// shortName becomes the second half of the device name, after the owner's first name in capitals.
struct DeviceKind
{
    int system; // wire index of the operating system
    const char *model;
    const char *shortName;
};
// mobileAndOtherKinds refers to these rows by position: 8, 7, 9 and 10 are the ones with systems
// 3, 4, 5 and 6. New kinds belong at the end, and even there they change what the random choice
// picks.
const DeviceKind deviceKinds[] = {{1, "ThinkPad X1 Carbon Gen 11", "THINKPAD"},
                                  {1, "Dell Latitude 7440", "LATITUDE"},
                                  {1, "Surface Laptop 5", "SURFACE"},
                                  {0, "MacBook Pro 14 (M3)", "MACBOOK"},
                                  {0, "MacBook Air 13 (M2)", "MBA"},
                                  {2, "Framework Laptop 13", "FRAMEWORK"},
                                  {2, "Dell XPS 13 Plus", "XPS"},
                                  {4, "Pixel 8", "PIXEL"},
                                  {3, "iPhone 15", "IPHONE"},
                                  {5, "Chrome 131 (web)", "WEB"},
                                  {6, "Raspberry Pi 5", "RPI"}};
// The first of the other employees has one device of each system beyond the desktop ones, so every
// system of the company shows up in one person's history.
const QList<int> mobileAndOtherKinds = {8, 7, 9, 10};

const char *const secureAddresses[] = {"185.23.104.17", "185.23.104.45", "91.198.174.12", "10.8.0.5"};
const char *const insecureAddresses[] = {"78.46.12.200", "95.104.8.33", "213.55.3.19", "37.120.4.88", "203.0.113.50"};

} // namespace

void DemoSeeder::seedCatalogues(const DevDatabase &db)
{
    // Countries, cities and the address table that locates the addresses the server sees.
    // Kosovo has no ISO country code: a location with a country but no code.
    const QStringList countries[] = {{"Poland", "PL"},         {"Germany", "DE"},  {"Turkey", "TR"}, {"Georgia", "GE"},
                                     {"United Kingdom", "GB"}, {"Portugal", "PT"}, {"Kosovo", ""}};
    // No id is given, so the rows become 1 to 7 in list order, and the cities name their country
    // by that number. This holds only while the table is empty.
    for (const QStringList &c : countries)
        db.insert("INSERT INTO countries(name, code) VALUES(?, ?)", {c[0], c[1]});
    const QVariantList cities[] = {{"Warsaw", 1}, {"Berlin", 2}, {"Istanbul", 3}, {"Tbilisi", 4},
                                   {"London", 5}, {"Lisbon", 6}, {"Pristina", 7}};
    for (const QVariantList &c : cities) {
        // The list is bound as it stands: name, then country id. The new city's id then goes into
        // a location together with the same country, so location n belongs to the nth city.
        const qint64 city = db.insert("INSERT INTO cities(name, country_id) VALUES(?, ?)", c);
        db.insert("INSERT INTO locations(country_id, city_id) VALUES(?, ?)", {c[1], city});
    }
    const QVariantList addresses[] = {{"185.23.104.17", 1}, {"185.23.104.45", 1}, {"91.198.174.12", 2},
                                      {"78.46.12.200", 3},  {"95.104.8.33", 4},   {"213.55.3.19", 5},
                                      {"37.120.4.88", 6},   {"46.99.12.7", 7}};
    for (const QVariantList &a : addresses)
        db.insert("INSERT INTO ip_locations(ip, location_id) VALUES(?, ?)", a);
}

void DemoSeeder::seedDemo(const DevDatabase &db)
{
    // One transaction for the whole company: if a step throws, commit() is not reached and no
    // half-filled company is committed. It also spares SQLite a separate commit for every row.
    db.transaction();
    seedCatalogues(db);
    const QStringList offices[] = {{"PL", "Prosta 20, Warsaw"},
                                   {"DE", "Unter den Linden 5, Berlin"},
                                   {"GB", "Baker Street 221b, London"},
                                   {"PT", "avenida da Liberdade 110, Lisbon"},
                                   {"GE", "Rustaveli Avenue 12, Tbilisi"}};
    for (const QStringList &o : offices)
        db.insert("INSERT INTO offices(country_code, address) VALUES(?, ?)", {o[0], o[1]});
    // seedPeople() relies on this grouping: rows 1 to 5 are departments, 6 to 10 divisions and 11
    // to 15 units, and it draws each id from its own range. A row added in the middle would give
    // people a division where a department belongs.
    const QVariantList units[] = {{1, "department", "Engineering"},
                                  {1, "department", "Finance"},
                                  {1, "department", "Human Resources"},
                                  {1, "department", "legal affairs"},
                                  {1, "department", "Sales"},
                                  {2, "division", "Backend"},
                                  {2, "division", "Frontend"},
                                  {2, "division", "Infrastructure"},
                                  {2, "division", "mobile"},
                                  {2, "division", "Accounting"},
                                  {3, "unit", "Platform"},
                                  {3, "unit", "Payments"},
                                  {3, "unit", "Desktop"},
                                  {3, "unit", "data science"},
                                  {3, "unit", "Support"}};
    for (const QVariantList &u : units)
        db.insert("INSERT INTO org_units(type_id, kind, name) VALUES(?, ?, ?)", u);
    // Nine positions, and below them four formats and four levels. seedPeople() repeats these
    // counts as the upper limits of its random ids, so a row added here is not used until the
    // count there grows too.
    const QStringList positions[] = {{"Software Engineer", "software_engineer"},
                                     {"Senior Software Engineer", "senior_software_engineer"},
                                     {"QA Engineer", "qa_engineer"},
                                     {"Product Manager", "product_manager"},
                                     {"Accountant", "accountant"},
                                     {"HR Specialist", "hr_specialist"},
                                     {"designer", "designer"},
                                     {"Sales Manager", "sales_manager"},
                                     {"team lead", "team_lead"}};
    for (const QStringList &p : positions)
        db.insert("INSERT INTO job_positions(translation, value) VALUES(?, ?)", {p[0], p[1]});
    const QStringList formats[] = {
        {"Office", "office"}, {"Remote", "remote"}, {"Hybrid", "hybrid"}, {"field work", "field"}};
    for (const QStringList &f : formats)
        db.insert("INSERT INTO work_formats(translation, value) VALUES(?, ?)", {f[0], f[1]});
    const QStringList levels[] = {{"Junior", "junior"}, {"Middle", "middle"}, {"Senior", "senior"}, {"Lead", "lead"}};
    for (const QStringList &l : levels)
        db.insert("INSERT INTO professional_levels(translation, value) VALUES(?, ?)", {l[0], l[1]});
    // People come first because the next two steps read the users table and would find nothing to
    // do without them.
    seedPeople(db);
    seedPictures(db);
    seedDevicesAndSessions(db);
    db.commit();
}

void DemoSeeder::seedPeople(const DevDatabase &db)
{
    // A fixed seed makes the same people on every run; only the dates move, as they are counted
    // back from now.
    QRandomGenerator random(2026);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 day = 24LL * 3600 * 1000;
    auto addUser = [&](const QString &email, const Pair &first, const Pair &last, bool admin) {
        // Gives NULL in missingPercent of 100 cases, otherwise an id from 1 to count. With (9, 5),
        // a first draw of 0 to 4 gives NULL and 5 to 99 leads to a second draw for an id from 1 to
        // 9.
        auto optionalId = [&](int count, int missingPercent) {
            return int(random.bounded(100)) < missingPercent ? QVariant() : QVariant(1 + random.bounded(count));
        };
        // Between 200 and 599 days ago. The update time below adds at most 99 days, so it is at
        // least 101 days in the past.
        const qint64 created = now - (200 + random.bounded(400)) * day;
        // The draws in the braced list run from left to right, as C++ guarantees for such lists.
        // Moving or adding one changes the values of everyone after it, even with the same seed.
        db.insert("INSERT INTO users(hrm_id, email, first_name_ru, first_name_en, last_name_ru, last_name_en,"
                  " professional_level_id, job_position_id, work_format_id, office_id, department_id, unit_id,"
                  " division_id, picture, picture_mini, is_admin, created_at, updated_at)"
                  " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, ?, ?, ?)",
                  {10000 + random.bounded(90000), email, QString::fromUtf8(first.ru), QString::fromUtf8(first.en),
                   QString::fromUtf8(last.ru), QString::fromUtf8(last.en), optionalId(4, 10), optionalId(9, 5),
                   optionalId(4, 5), optionalId(5, 10), 1 + random.bounded(5), 11 + random.bounded(5),
                   6 + random.bounded(5), admin ? 1 : 0, created, created + random.bounded(100) * day});
    };
    // These two must be inserted first: they get ids 1 and 2, by which the later steps recognise
    // the demo accounts. The loop below then starts at id 3.
    addUser(QString::fromLatin1(adminEmail), {"Anna", "Анна"}, {"Kowalska", "Ковальская"}, true);
    addUser(QString::fromLatin1(employeeEmail), {"Piotr", "Пётр"}, {"Nowak", "Новак"}, false);

    QSet<QString> emails;
    const int firstCount = int(std::size(firstNames));
    const int lastCount = int(std::size(lastNames));
    // The steps 7 and 5 share no factor with the 15 first and 17 last names, so a pair of names
    // would repeat only after 255 rounds and all 58 differ. For i = 6 the indexes are 45 % 15 = 0
    // and 31 % 17 = 14, which gives maria.devries.
    for (int i = 0; i < 58; ++i) {
        const Pair &first = firstNames[(i * 7 + 3) % firstCount];
        const Pair &last = lastNames[(i * 5 + 1) % lastCount];
        QString email = (QString::fromUtf8(first.en) + '.' + QString::fromUtf8(last.en)).toLower().remove(' ');
        email.replace(QStringLiteral("ś"), QStringLiteral("s"));
        // The email column is UNIQUE. With the present lists no address repeats; the number keeps
        // them apart if shorter lists make pairs come round again.
        if (emails.contains(email))
            email += QString::number(i);
        emails.insert(email);
        // True for i = 7, 27 and 47, so three more administrators with the ids 10, 30 and 50.
        addUser(email + QStringLiteral("@corvane.dev"), first, last, i % 20 == 7);
    }
}

void DemoSeeder::seedPictures(const DevDatabase &db)
{
    // Paths only: the server makes them links on its own address when it answers. A mix of both
    // links, only the full one and none; one small link leads nowhere (404).
    const QString full = QStringLiteral("/avatars/%1.png");
    const QString mini = QStringLiteral("/avatars/%1-mini.png");
    QSqlQuery users = db.run("SELECT id FROM users ORDER BY id");
    // The ids are collected before the first UPDATE, so the SELECT is not stepping through the
    // table while its rows change.
    QList<qint64> ids;
    while (users.next())
        ids.append(users.value(0).toLongLong());
    for (const qint64 id : ids) {
        QVariant picture = full.arg(id);
        QVariant pictureMini = mini.arg(id);
        // The order of the tests matters. User 4 gets the broken small link; 2, 5, 9, 13 and so on
        // keep only the full picture; 3, 6, 10, 14 and so on have none; the rest, such as 1, 7 and
        // 8, have both. The "id > 4" keeps the first four users out of the remainder rule, which
        // would otherwise take the small link from user 1.
        if (id == brokenPictureUserId)
            pictureMini = QStringLiteral("/avatars/removed/%1-mini.png").arg(id);
        else if (id == 2 || (id > 4 && id % 4 == 1))
            pictureMini = QVariant();
        else if (id == 3 || (id > 4 && id % 4 == 2))
            picture = pictureMini = QVariant();
        db.run("UPDATE users SET picture = ?, picture_mini = ? WHERE id = ?", {picture, pictureMini, id});
    }
}

void DemoSeeder::seedDevicesAndSessions(const DevDatabase &db)
{
    // Separate from the generator of seedPeople(). The demo accounts draw nothing from it, as
    // DemoAccountDevices has its own.
    QRandomGenerator random(4711);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = 60LL * 1000;
    const qint64 day = 24 * 60 * minute;
    QSqlQuery users = db.run("SELECT id, first_name_en FROM users ORDER BY id");
    QList<QPair<qint64, QString>> people;
    while (users.next())
        people.append({users.value(0).toLongLong(), users.value(1).toString()});

    for (const auto &[userId, firstName] : people) {
        // Users 1 and 2 are the administrator and the employee of the two fixed addresses; their
        // devices follow a set layout.
        if (userId <= 2) {
            DemoAccountDevices::seed(db, userId, firstName, now);
            continue;
        }
        QList<int> kinds;
        // User 3 gets exactly the four listed kinds. Everyone else gets two to four random ones,
        // and a kind may come up twice, so device names are not unique even within one person.
        if (userId == 3)
            kinds = mobileAndOtherKinds;
        else
            for (int n = 2 + random.bounded(3); n > 0; --n)
                kinds.append(random.bounded(int(std::size(deviceKinds))));
        bool first = true;
        for (const int k : kinds) {
            const DeviceKind &kind = deviceKinds[k];
            QString serial;
            for (int i = 0; i < 10; ++i)
                serial += QLatin1Char("ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"[random.bounded(34)]);
            // One device in ten has no udid, which the table allows. In the others only the first
            // three fields are random; the last eight bytes are fixed.
            const QVariant udid = random.bounded(10) == 0
                                      ? QVariant()
                                      : QVariant(QUuid(random.generate(), quint16(random.generate()),
                                                       quint16(random.generate()), 1, 2, 3, 4, 5, 6, 7, 8)
                                                     .toString(QUuid::WithoutBraces));
            // Between 40 and 339 days ago, which is before the 28 days that sessions may cover and
            // before last_updated, at most 29 days ago. No session is older than its device.
            const qint64 added = now - (40 + random.bounded(300)) * day;
            const qint64 deviceId = db.insert(
                "INSERT INTO devices(user_id, name, serial_number, udid, model, system, is_default, added_at,"
                " last_updated) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {userId, firstName.toUpper() + '-' + QString::fromLatin1(kind.shortName), serial, udid,
                 QString::fromLatin1(kind.model), kind.system, first ? 1 : 0, added, now - random.bounded(30) * day});
            // Only the first device of a person is the default one.
            first = false;
            const qint64 deviceSession = db.insert("INSERT INTO device_sessions(device_id, user_id, sid, opened_at, "
                                                   "closed_at) VALUES(?, ?, NULL, ?, NULL)",
                                                   {deviceId, userId, added});

            // Sessions over the last four weeks, newest first, so that every device was seen
            // recently; the newest one may still be open.
            const int count = 4 + random.bounded(9);
            // The newest session ends less than 20 hours ago. With at most 559 minutes of length
            // it starts within about 30 hours, so the 28-day limit below cannot leave a device
            // without sessions.
            qint64 end = now - random.bounded(20 * 60) * minute;
            for (int s = 0; s < count; ++s) {
                const qint64 length = (20 + random.bounded(9 * 60)) * minute;
                const qint64 start = end - length;
                // Later rounds would only be older, so the history stops here. The count is
                // therefore an upper limit, though the minimum of four fits even with the longest
                // lengths and gaps, under 12 days in all.
                if (start < now - 28 * day)
                    break;
                const bool insecure = random.bounded(4) == 0;
                const QString ip =
                    QString::fromLatin1(insecure ? insecureAddresses[random.bounded(int(std::size(insecureAddresses)))]
                                                 : secureAddresses[random.bounded(int(std::size(secureAddresses)))]);
                // Only the newest session can be open, in one case of four. Its drawn end still
                // serves to work out the start, but closed_at is stored as NULL.
                const bool open = s == 0 && random.bounded(4) == 0;
                db.insert("INSERT INTO user_sessions(device_session_id, device_id, user_id, created_at, closed_at,"
                          " ip, location_id, status) VALUES(?, ?, ?, ?, ?, ?,"
                          " (SELECT location_id FROM ip_locations WHERE ip = ?), ?)",
                          {deviceSession, deviceId, userId, start, open ? QVariant() : QVariant(end), ip, ip,
                           insecure ? 1 : 0});
                // Leaves from 2 hours to just under 74 hours before the next older session, so the
                // sessions of one device do not overlap.
                end = start - (2 * 60 + random.bounded(3 * 24 * 60)) * minute;
            }
        }
    }
}

} // namespace corvane::devserver
