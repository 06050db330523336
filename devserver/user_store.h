#pragma once

#include "rows.h"
#include "time_range.h"

#include <QList>

#include <optional>

namespace corvane::devserver {

class DevDatabase;

// Filters of the employee list; an absent or empty list leaves that field unfiltered.
struct EmployeeFilter
{
    TimeRange range;
    QList<qint64> departmentIds, divisionIds, unitIds, jobPositionIds, workFormatIds, officeIds;
    QList<int> verdicts;
};

struct EmployeeRow
{
    UserRow user;
    Verdict verdict = Verdict::undefined;
};

class UserStore
{
public:
    explicit UserStore(const DevDatabase &db)
        : m_db(db)
    {
    }

    std::optional<UserRow> byId(qint64 id) const;
    std::optional<UserRow> byEmail(const QString &email) const;
    // Administrators first, then by name.
    QList<UserRow> accounts() const;
    // False when no user has that e-mail.
    bool setAdmin(const QString &email, bool isAdmin) const;
    // A user's verdict over the range: insecure when any session in it was, secure when it had
    // sessions and none was insecure, undefined without sessions. Ordered by last and first name.
    QList<EmployeeRow> employees(const EmployeeFilter &filter, const PageRequest &page, qint64 *total) const;

private:
    QList<UserRow> read(const QString &sqlTail, const QVariantList &values) const;

    const DevDatabase &m_db;
};

} // namespace corvane::devserver
