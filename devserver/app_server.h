#pragma once

#include "auth_endpoints.h"
#include "device_endpoints.h"
#include "employee_endpoints.h"
#include "failure_plan.h"
#include "http_reply.h"
#include "page_count_claim.h"

#include <QJsonObject>

#include <optional>

namespace corvane::devserver {

struct Caller;
struct DevRequest;
struct ServerContext;

// The application server's endpoint calls: POST "/<module>.<endpoint>" with {"input", "auth",
// "method": "call"}; answers the result's JSON, or an error body with a non-200 status.
class AppServer
{
public:
    explicit AppServer(ServerContext &context);

    HttpReply handle(const DevRequest &request);
    FailurePlan &failures() { return m_failures; }
    PageCountClaim &pageCountClaim() { return m_pageCountClaim; }

    // Endpoints that exist only to receive pushes or that this stack does not serve.
    static bool isKnownEndpoint(const QString &name);

private:
    HttpReply call(const QString &endpoint, const QJsonObject &body);
    Caller authenticate(const QJsonObject &body, bool acceptExpired) const;

    ServerContext &m_context;
    AuthEndpoints m_auth;
    DeviceEndpoints m_devices;
    EmployeeEndpoints m_employees;
    FailurePlan m_failures;
    PageCountClaim m_pageCountClaim;
};

} // namespace corvane::devserver
