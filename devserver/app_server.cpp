/*
 * Answers the endpoint calls of the development server and turns every failure it catches into an
 * HTTP reply. A request passes the name, method and body checks in handle(), then either gets a
 * planned failure or goes on to call(), which authenticates it and hands it to the endpoint group
 * that owns the name. The groups return JSON text and report trouble by throwing, and call() alone
 * maps those exceptions to statuses. The failure plan and the page count claim are shared state
 * that outside code reaches through the accessors.
 */
#include "app_server.h"

#include "dev_database.h"
#include "dev_request.h"
#include "endpoint_error.h"
#include "input_reader.h"
#include "request_log.h"
#include "server_context.h"

#include "protocol/envelope.h"

#include <QJsonDocument>
#include <QSet>

namespace corvane::devserver {

namespace {

// A name listed here also needs a branch in call(), whose last else takes whatever is left.
const QSet<QString> callable = {QStringLiteral("authorization.login"),
                                QStringLiteral("authorization.logout"),
                                QStringLiteral("authorization.refreshToken"),
                                QStringLiteral("devices.deviceSessions"),
                                QStringLiteral("devices.myDevices"),
                                QStringLiteral("devices.userSessions"),
                                QStringLiteral("employee.employeeStatuses"),
                                QStringLiteral("employee.employeeStatusesFilters"),
                                QStringLiteral("employee.me")};
// These names are known, so calling one answers 400 where a misspelt name answers 404.
const QSet<QString> pushOnly = {QStringLiteral("devices.deviceStatus"),
                                QStringLiteral("employee.createEmployeeTesting"), QStringLiteral("location.uniqueCity"),
                                QStringLiteral("location.uniqueCountry"), QStringLiteral("location.uniqueLocation")};

HttpReply typedError(const EndpointError &e)
{
    // Only an internal error is the server's own failure and gets 500; the other types, such as
    // userNotFound, answer 400.
    const int status = e.type() == EndpointError::internal ? 500 : 400;
    // The type is cast by number, so both enums must keep the same values.
    const protocol::ServerException entity(QString::fromUtf8(e.what()),
                                           static_cast<protocol::ServerExceptionType>(e.type()));
    return HttpReply::encoded(protocol::toEnvelopeJson(entity), status);
}

} // namespace

// The context is held by reference and shared with the endpoint groups, so it must outlive this
// object.
AppServer::AppServer(ServerContext &context)
    : m_context(context)
    , m_auth(context)
    , m_devices(context)
    , m_employees(context)
{
}

bool AppServer::isKnownEndpoint(const QString &name)
{
    return callable.contains(name) || pushOnly.contains(name);
}

HttpReply AppServer::handle(const DevRequest &request)
{
    // Drops the leading slash: "/employee.me" becomes "employee.me".
    const QString endpoint = request.path.mid(1);
    if (!isKnownEndpoint(endpoint))
        return HttpReply::error(404, QStringLiteral("notFound"),
                                QStringLiteral("No endpoint is named \"%1\"").arg(endpoint));
    if (!callable.contains(endpoint))
        return HttpReply::error(400, QStringLiteral("badRequest"), QStringLiteral("%1 takes no calls").arg(endpoint));
    if (request.method != "POST")
        return HttpReply::error(405, QStringLiteral("methodNotAllowed"), QStringLiteral("Endpoints take POST only"));

    // The body is checked before the failure plan is asked, so a malformed body gets its own 400
    // and leaves the planned failure untouched.
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
    HttpReply reply;
    if (parseError.error != QJsonParseError::NoError) {
        reply = HttpReply::error(400, QStringLiteral("badRequest"),
                                 QStringLiteral("The body is not JSON: %1 at offset %2")
                                     .arg(parseError.errorString())
                                     .arg(parseError.offset));
    } else if (!doc.isObject()) {
        reply = HttpReply::error(400, QStringLiteral("badRequest"), QStringLiteral("The body must be a JSON object"));
    } else if (auto injected = m_failures.take(endpoint)) {
        // Copied before it is marked, so that the note tells a planned answer from a real one.
        reply = *injected;
        reply.note.insert("injected", true);
    } else {
        reply = call(endpoint, doc.object());
    }
    reply.note.insert("endpoint", endpoint);
    // The input goes through withoutSecrets because login and refresh calls carry tokens in it. Of
    // the key in "auth", only its presence is noted.
    if (doc.isObject() && doc.object().contains(QStringLiteral("input")))
        reply.note.insert("input", RequestLog::withoutSecrets(doc.object().value(QStringLiteral("input"))));
    reply.note.insert("hasAuth", doc.isObject() && doc.object().contains(QStringLiteral("auth")));
    return reply;
}

// Resolves the body's key to claims and a user row. A missing, malformed or refused key throws
// Unauthorized (401), while a good key whose user does not exist throws EndpointError (400), so a
// client can tell the two apart.
Caller AppServer::authenticate(const QJsonObject &body, bool acceptExpired) const
{
    const QJsonValue key = body.value(QStringLiteral("auth"));
    if (key.isUndefined() || key.isNull())
        throw Unauthorized("The call carries no key in \"auth\"");
    if (!key.isString())
        throw Unauthorized("The key in \"auth\" must be a text");
    const auto claims = m_context.tokens.verifyAccess(key.toString().toUtf8(), acceptExpired);
    if (!claims)
        throw Unauthorized("The key was not issued here or has expired");
    const auto user = m_context.users.byId(claims->userId);
    if (!user)
        throw EndpointError(EndpointError::userNotFound, QStringLiteral("No user has the id %1").arg(claims->userId));
    return Caller{*claims, *user};
}

HttpReply AppServer::call(const QString &endpoint, const QJsonObject &body)
{
    try {
        // A missing "method" reads as undefined, which also differs from "call" and is refused.
        if (body.value(QStringLiteral("method")) != QJsonValue(QStringLiteral("call")))
            throw BadInput("body.method must be \"call\"");
        QByteArray result;
        if (endpoint == QLatin1String("authorization.login"))
            result = m_auth.login(body);
        else if (endpoint == QLatin1String("authorization.refreshToken"))
            result = m_auth.refreshToken(body);
        else if (endpoint == QLatin1String("authorization.logout"))
            result = m_auth.logout(authenticate(body, true)); // closing a session stays possible with a stale key
        else {
            // Every endpoint below needs a key that is still valid. The final else stands for
            // devices.userSessions, which holds only because handle() lets through no name outside
            // the callable set.
            const Caller caller = authenticate(body, false);
            if (endpoint == QLatin1String("employee.me"))
                result = m_employees.me(caller);
            else if (endpoint == QLatin1String("employee.employeeStatuses"))
                result = m_pageCountClaim.applyTo(m_employees.employeeStatuses(caller, body));
            else if (endpoint == QLatin1String("employee.employeeStatusesFilters"))
                result = m_employees.employeeStatusesFilters(caller);
            else if (endpoint == QLatin1String("devices.myDevices"))
                result = m_devices.myDevices(caller, body);
            else if (endpoint == QLatin1String("devices.deviceSessions"))
                result = m_devices.deviceSessions(caller, body);
            else
                result = m_devices.userSessions(caller, body);
        }
        return HttpReply::encoded(result);
    } catch (const Unauthorized &e) {
        return HttpReply::error(401, QStringLiteral("unauthorized"), QString::fromUtf8(e.what()));
    } catch (const BadInput &e) {
        return HttpReply::error(400, QStringLiteral("badRequest"), QString::fromUtf8(e.what()));
    } catch (const EndpointError &e) {
        return typedError(e);
    } catch (const DatabaseError &e) {
        // The database's own message goes to the log only; the client gets a fixed text.
        qWarning("devserver: %s", e.what());
        return typedError(EndpointError(EndpointError::internal, QStringLiteral("The database failed")));
    }
}

} // namespace corvane::devserver
