/*
 * Wraps one SQLite connection of Qt SQL, known by a name of its own. The constructor opens the
 * file and creates what the schema lacks; after that, statements go through run(), on which
 * insert(), scalar() and isEmpty() build. A failure to open, prepare, execute or commit is thrown
 * as DatabaseError, so callers need not check results.
 */
#include "dev_database.h"

#include <QSqlError>
#include <QStringList>
#include <QUuid>

namespace corvane::devserver {

namespace {

// Executed at every opening, which IF NOT EXISTS makes harmless for existing tables. For the same
// reason a column added here does not reach a database file that already has the table. References
// between tables are plain integers without foreign keys, so SQLite does not check them.
const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS countries(id INTEGER PRIMARY KEY, name TEXT NOT NULL, code TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS cities(id INTEGER PRIMARY KEY, name TEXT NOT NULL, country_id INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS locations(id INTEGER PRIMARY KEY, country_id INTEGER NOT NULL,"
    " city_id INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ip_locations(ip TEXT PRIMARY KEY, location_id INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS offices(id INTEGER PRIMARY KEY, country_code TEXT NOT NULL, address TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS org_units(id INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, kind TEXT NOT NULL,"
    " name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS job_positions(id INTEGER PRIMARY KEY, translation TEXT NOT NULL, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS work_formats(id INTEGER PRIMARY KEY, translation TEXT NOT NULL, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS professional_levels(id INTEGER PRIMARY KEY, translation TEXT NOT NULL,"
    " value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, hrm_id INTEGER NOT NULL, email TEXT NOT NULL UNIQUE,"
    " first_name_ru TEXT NOT NULL, first_name_en TEXT NOT NULL, last_name_ru TEXT NOT NULL, last_name_en TEXT NOT NULL,"
    " professional_level_id INTEGER, job_position_id INTEGER, work_format_id INTEGER, office_id INTEGER,"
    " department_id INTEGER, unit_id INTEGER, division_id INTEGER, picture TEXT, picture_mini TEXT,"
    " is_admin INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS devices(id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " serial_number TEXT NOT NULL UNIQUE, udid TEXT, model TEXT NOT NULL, system INTEGER NOT NULL,"
    " is_default INTEGER NOT NULL DEFAULT 0, added_at INTEGER NOT NULL, last_updated INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS device_sessions(id INTEGER PRIMARY KEY, device_id INTEGER NOT NULL,"
    " user_id INTEGER NOT NULL, sid TEXT, opened_at INTEGER NOT NULL, closed_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS user_sessions(id INTEGER PRIMARY KEY, device_session_id INTEGER NOT NULL,"
    " device_id INTEGER NOT NULL, user_id INTEGER NOT NULL, created_at INTEGER NOT NULL, closed_at INTEGER,"
    " ip TEXT, location_id INTEGER, status INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS user_sessions_device ON user_sessions(device_id, created_at)",
    "CREATE INDEX IF NOT EXISTS user_sessions_user ON user_sessions(user_id, created_at)",
    "CREATE INDEX IF NOT EXISTS device_sessions_sid ON device_sessions(sid)",
};

} // namespace

DevDatabase::DevDatabase(const QString &path)
    : m_connection(QStringLiteral("devserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Qt replaces a connection when another is added under its name; the random UUID keeps several
    // DevDatabase objects apart. Qt also expects a connection to be used in the thread that
    // created it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open())
        throw DatabaseError("cannot open the database " + path.toStdString() + ": " +
                            db.lastError().text().toStdString());
    // With a write-ahead log, readers of a database file can go on while another connection
    // writes.
    run(QStringLiteral("PRAGMA journal_mode=WAL"));
    createSchema();
}

DevDatabase::~DevDatabase()
{
    {
        // The inner block ends the life of this handle before removeDatabase(), which complains
        // about a connection still in use. Queries returned by run() must be gone by then too. The
        // false means: do not open it if it is closed.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void DevDatabase::createSchema() const
{
    for (const char *statement : schema)
        run(QString::fromLatin1(statement));
}

QSqlQuery DevDatabase::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Has to be set before exec(). Callers can then only step with next(), and the first call is
    // needed to reach the first row.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError("cannot prepare \"" + sql.toStdString() + "\": " + query.lastError().text().toStdString());
    // Values fill the question marks in order and stay out of the SQL text, so quotes in them need
    // no escaping.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError("cannot run \"" + sql.toStdString() + "\": " + query.lastError().text().toStdString());
    return query;
}

qint64 DevDatabase::insert(const QString &sql, const QVariantList &values) const
{
    // For tables with an INTEGER PRIMARY KEY this is the id of the new row.
    return run(sql, values).lastInsertId().toLongLong();
}

QVariant DevDatabase::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = run(sql, values);
    // Only the first column of the first row counts. Without a row the result is an invalid
    // QVariant, which toLongLong() turns into 0.
    return query.next() ? query.value(0) : QVariant();
}

void DevDatabase::transaction() const
{
    // Later run() calls look up the same connection by name and so fall inside this transaction
    // until commit().
    QSqlDatabase::database(m_connection, false).transaction();
}

void DevDatabase::commit() const
{
    if (!QSqlDatabase::database(m_connection, false).commit())
        throw DatabaseError("cannot commit the transaction");
}

bool DevDatabase::isEmpty() const
{
    // Both tables must be empty. The catalogues alone do not count, as seedCatalogues() writes
    // neither users nor offices.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong() == 0 &&
           scalar(QStringLiteral("SELECT COUNT(*) FROM offices")).toLongLong() == 0;
}

QString DevDatabase::placeholders(qsizetype count)
{
    // For lists of varying length, as in IN (...): 3 gives "?, ?, ?" and 0 gives an empty string.
    // The values still have to be bound, one for each mark.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace corvane::devserver
