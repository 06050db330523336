/*
 * Reads users from the database, changes their admin flag and lists employees with a verdict
 * computed from their sessions. The queries that return rows share one column list, and readUser
 * picks the fields by position. The single lookups and the account list go through read, while
 * employees builds its own statement with filters and paging.
 */
#include "user_store.h"

#include "dev_database.h"

#include <QStringList>

namespace corvane::devserver {

namespace {

// The order is a contract with readUser, which reads positions 0 to 18. A new column goes at the
// end and also shifts the verdict index used in employees.
const QString userColumns = QStringLiteral(
    "id, hrm_id, email, first_name_ru, first_name_en, last_name_ru, last_name_en, professional_level_id,"
    " job_position_id, work_format_id, office_id, department_id, unit_id, division_id, picture, picture_mini,"
    " is_admin, created_at, updated_at");

UserRow readUser(const QSqlQuery &q)
{
    UserRow u;
    u.id = q.value(0).toLongLong();
    u.hrmId = q.value(1).toLongLong();
    u.email = q.value(2).toString();
    u.firstNameRu = q.value(3).toString();
    u.firstNameEn = q.value(4).toString();
    u.lastNameRu = q.value(5).toString();
    u.lastNameEn = q.value(6).toString();
    u.professionalLevelId = optionalValue<qint64>(q.value(7));
    u.jobPositionId = optionalValue<qint64>(q.value(8));
    u.workFormatId = optionalValue<qint64>(q.value(9));
    u.officeId = optionalValue<qint64>(q.value(10));
    u.departmentId = optionalValue<qint64>(q.value(11));
    u.unitId = optionalValue<qint64>(q.value(12));
    u.divisionId = optionalValue<qint64>(q.value(13));
    u.picture = optionalValue<QString>(q.value(14));
    u.pictureMini = optionalValue<QString>(q.value(15));
    u.isAdmin = q.value(16).toBool();
    u.createdAt = q.value(17).toLongLong();
    u.updatedAt = q.value(18).toLongLong();
    return u;
}

} // namespace

QList<UserRow> UserStore::read(const QString &sqlTail, const QVariantList &values) const
{
    // The tail is joined on as plain SQL, so caller data must go through the "?" marks and values,
    // in the same order.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT %1 FROM users ").arg(userColumns) + sqlTail, values);
    QList<UserRow> list;
    while (q.next())
        list.append(readUser(q));
    return list;
}

std::optional<UserRow> UserStore::byId(qint64 id) const
{
    const QList<UserRow> list = read(QStringLiteral("WHERE id = ?"), {id});
    return list.isEmpty() ? std::nullopt : std::optional<UserRow>(list.first());
}

std::optional<UserRow> UserStore::byEmail(const QString &email) const
{
    const QList<UserRow> list = read(QStringLiteral("WHERE email = ?"), {email});
    return list.isEmpty() ? std::nullopt : std::optional<UserRow>(list.first());
}

QList<UserRow> UserStore::accounts() const
{
    // is_admin is stored as 1 or 0, so descending order puts the admins first.
    return read(QStringLiteral("ORDER BY is_admin DESC, id"), {});
}

bool UserStore::setAdmin(const QString &email, bool isAdmin) const
{
    // Looking the user up first is what tells an unknown email from a successful update. The
    // result is also true when the flag already had the wanted value.
    const auto user = byEmail(email);
    if (!user)
        return false;
    m_db.run(QStringLiteral("UPDATE users SET is_admin = ? WHERE id = ?"), {isAdmin ? 1 : 0, user->id});
    return true;
}

QList<EmployeeRow> UserStore::employees(const EmployeeFilter &filter, const PageRequest &page, qint64 *total) const
{
    // The inner join counts the sessions that overlap the range and those with status 1. No
    // session gives 2, at least one insecure session gives 1, otherwise 0, matching the Verdict
    // enum: statuses 0, 1, 0 make bad 1 and the verdict 1. The left join keeps users without
    // sessions. "WHERE 1 = 1" lets each filter start with AND.
    QString sql = QStringLiteral(
        " FROM (SELECT u.*, CASE WHEN s.cnt IS NULL THEN 2 WHEN s.bad > 0 THEN 1 ELSE 0 END AS verdict"
        " FROM users u LEFT JOIN (SELECT user_id, COUNT(*) AS cnt, SUM(status = 1) AS bad FROM user_sessions"
        " WHERE created_at < ? AND (closed_at IS NULL OR closed_at >= ?) GROUP BY user_id) s ON s.user_id = u.id)"
        " WHERE 1 = 1");
    // The end is bound first because the SQL tests created_at before closed_at. With the range
    // 1000 to 2000, a session from 500 to 1200 counts and one starting at 2000 does not.
    QVariantList values{filter.range.endOr(), filter.range.startOr()};
    // Column names are fixed here; only the ids travel as bound values.
    auto addIn = [&](const char *column, const auto &ids) {
        // An empty id list means no restriction on that column.
        if (ids.isEmpty())
            return;
        sql += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), DevDatabase::placeholders(ids.size()));
        for (const auto id : ids)
            values.append(QVariant::fromValue(id));
    };
    addIn("department_id", filter.departmentIds);
    addIn("division_id", filter.divisionIds);
    addIn("unit_id", filter.unitIds);
    addIn("job_position_id", filter.jobPositionIds);
    addIn("work_format_id", filter.workFormatIds);
    addIn("office_id", filter.officeIds);
    // The verdict can be filtered like a column because the inner SELECT has already computed it.
    addIn("verdict", filter.verdicts);

    *total = m_db.scalar(QStringLiteral("SELECT COUNT(*)") + sql, values).toLongLong();
    // The total above uses the same filters without the page limit, and total must not be null.
    // Ordering by id last keeps people with equal names in a fixed order across pages; page 3 with
    // 20 rows per page skips 40.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT %1, verdict").arg(userColumns) + sql +
                               QStringLiteral(" ORDER BY last_name_en, first_name_en, id LIMIT ? OFFSET ?"),
                           values + QVariantList{page.countPerPage, page.offset()});
    QList<EmployeeRow> list;
    // The verdict follows the 19 user columns, hence index 19.
    while (q.next())
        list.append({readUser(q), Verdict(q.value(19).toInt())});
    return list;
}

} // namespace corvane::devserver
