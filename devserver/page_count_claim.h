#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace corvane::devserver {

// A scripted lie about the size of the employee list: the next answer of
// "employee.employeeStatuses" claims the given number of pages, its rows unchanged. Lets a test
// show what the client does with a page count no real company has.
class PageCountClaim
{
public:
    // POST /dev/employees/claim-pages {"totalPages": N}
    HttpReply claim(const QJsonObject &body);
    // The answer as sent: the claim applied once, then forgotten.
    QByteArray applyTo(const QByteArray &answer);

private:
    std::optional<qint64> m_totalPages;
};

} // namespace corvane::devserver
