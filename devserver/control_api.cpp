/*
 * Lets a developer or a test steer the running server: list accounts, read or clear the request
 * log, push statuses, plan failures, and change tokens, roles and sessions. handle() first turns
 * away callers that are not local, then serves the few GET and DELETE routes, and finally parses
 * the body once for all POST routes. The route methods change the same context, hub and failure
 * plan that the rest of the server works with, so their effects show in ordinary calls. They
 * report bad fields by throwing BadInput, which handle() answers with 400.
 */
#include "control_api.h"

#include "app_server.h"
#include "dev_http_server.h"
#include "dev_request.h"
#include "google_stand_in.h"
#include "identity_provider.h"
#include "input_reader.h"
#include "server_context.h"
#include "streaming_hub.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvane::devserver {

namespace {

HttpReply bad(const QString &message)
{
    return HttpReply::error(400, QStringLiteral("badRequest"), message);
}

} // namespace

ControlApi::ControlApi(ServerContext &context, DevHttpServer &http, AppServer &app, StreamingHub &hub,
                       IdentityProvider &identity, GoogleStandIn &google)
    : m_context(context)
    , m_http(http)
    , m_app(app)
    , m_hub(hub)
    , m_identity(identity)
    , m_google(google)
{
}

// The order of the checks matters: the address, Host and content type are settled before any route
// runs, so a refused request changes nothing.
HttpReply ControlApi::handle(const DevRequest &request)
{
    if (!request.remoteAddress.isLoopback())
        return HttpReply::error(403, QStringLiteral("forbidden"), QStringLiteral("The control API is loopback only"));
    // A web page the developer happens to visit can reach 127.0.0.1 too: a loopback Host (against
    // DNS rebinding) and a JSON body type (which a page cannot send without a CORS preflight,
    // which is never answered) keep it out.
    const QByteArray host = request.host.left(request.host.lastIndexOf(':'));
    // The port is cut at the last colon, so that "[::1]:8080" gives "[::1]" and "localhost:8080"
    // gives "localhost".
    if (host != "127.0.0.1" && host != "localhost" && host != "[::1]")
        return HttpReply::error(403, QStringLiteral("forbidden"),
                                QStringLiteral("The control API needs a loopback Host"));
    // Everything but GET is held to this, so a DELETE needs the JSON type even though its body is
    // not read.
    if (request.method != "GET" && !request.contentType.toLower().startsWith("application/json"))
        return HttpReply::error(415, QStringLiteral("unsupportedMediaType"),
                                QStringLiteral("Control requests carry application/json"));
    // Counts on a path that starts with "/dev/": "/dev/tokens/expire" becomes "tokens/expire".
    const QString route = request.path.mid(int(qstrlen("/dev/")));
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";

    if (get && route == QLatin1String("accounts"))
        return accounts();
    if (get && route == QLatin1String("requests"))
        return HttpReply::json(m_http.log().entries());
    if (request.method == "DELETE" && route == QLatin1String("requests")) {
        m_http.log().clear();
        return HttpReply::json(QJsonObject{});
    }
    // From here on only POST is left. A GET on a POST route therefore answers 404, not 405.
    if (!post)
        return HttpReply::error(
            404, QStringLiteral("notFound"),
            QStringLiteral("No control route %1 %2").arg(QString::fromLatin1(request.method), route));

    // An empty or blank body stands for an empty object, so that routes without fields, such as
    // tokens/expire, can be posted with no body.
    QJsonObject body;
    if (!request.body.trimmed().isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(request.body);
        if (!doc.isObject())
            return bad(QStringLiteral("The body must be a JSON object"));
        body = doc.object();
    }
    try {
        if (route == QLatin1String("status"))
            return pushStatus(body);
        if (route == QLatin1String("sockets/close"))
            return HttpReply::json(QJsonObject{{"closed", m_hub.closeAll()}});
        if (route == QLatin1String("fail-next"))
            return failNext(body);
        if (route == QLatin1String("tokens/lifetimes"))
            return tokenLifetimes(body);
        if (route == QLatin1String("tokens/expire")) {
            m_context.tokens.expireAll();
            return HttpReply::json(QJsonObject{});
        }
        if (route == QLatin1String("tokens/issue"))
            return issueTokens(body);
        if (route == QLatin1String("role"))
            return setRole(body);
        if (route == QLatin1String("sessions"))
            return addSession(body);
        if (route == QLatin1String("google-token")) {
            // The e-mail is not looked up among the users here.
            const QString email = InputReader(body, QStringLiteral("body")).text(QStringLiteral("email"));
            return HttpReply::json(QJsonObject{{"access_token", m_google.issueAccessToken(email)}});
        }
    } catch (const BadInput &e) {
        return bad(QString::fromUtf8(e.what()));
    }
    return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No control route POST %1").arg(route));
}

// Gives tests the ids they need for other routes, such as the deviceId that status and sessions
// take.
HttpReply ControlApi::accounts() const
{
    QJsonArray list;
    for (const UserRow &user : m_context.users.accounts()) {
        QJsonArray devices;
        for (const DeviceRow &d : m_context.devices.devicesOf(user.id))
            devices.append(
                QJsonObject{{"id", d.id}, {"serialNumber", d.serialNumber}, {"name", d.name}, {"system", d.system}});
        list.append(QJsonObject{{"id", user.id},
                                {"email", user.email},
                                {"name", user.firstNameEn + ' ' + user.lastNameEn},
                                {"role", user.isAdmin ? "admin" : "employee"},
                                {"devices", devices}});
    }
    return HttpReply::json(list);
}

// Builds a status for one device and hands it to the hub. Only deviceId and ip have to be given;
// the location and the verdict are worked out from the ip when left out.
HttpReply ControlApi::pushStatus(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    std::optional<DeviceRow> device;
    if (const auto id = in.optionalInteger(QStringLiteral("deviceId")))
        device = m_context.devices.device(*id);
    // A missing deviceId ends here too, with the same 404 as an unknown one. Checking it first
    // keeps a wrong id from adding location rows below.
    if (!device)
        return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No device has that deviceId"));

    DeviceStatus status;
    status.ip = in.text(QStringLiteral("ip"));
    // Three forms are told apart: an object names a place, which is added when new; a left-out
    // field means look the ip up; an explicit null means no location, even if the ip has one.
    const QJsonValue location = body.value(QStringLiteral("location"));
    if (location.isObject()) {
        const InputReader l(location.toObject(), QStringLiteral("body.location"));
        status.locationId = m_context.judge.ensureLocation(
            l.text(QStringLiteral("city")), l.text(QStringLiteral("country")), l.text(QStringLiteral("countryCode")));
    } else if (location.isUndefined()) {
        status.locationId = m_context.judge.locationOf(status.ip);
    } else if (!location.isNull()) {
        throw BadInput("body.location must be an object, null or left out");
    }
    // A given value overrides the judge, so an ip outside the secure networks can still be pushed
    // as secure. An explicit null is not the same as leaving it out and goes to the reader.
    const QJsonValue secure = body.value(QStringLiteral("isSecure"));
    status.isSecure =
        secure.isUndefined() ? m_context.judge.isSecure(status.ip) : in.boolean(QStringLiteral("isSecure"));
    return HttpReply::json(QJsonObject{{"pushed", m_hub.pushStatus(device->id, status)}});
}

// Plans the reply that AppServer::handle() gives in place of running the endpoint.
HttpReply ControlApi::failNext(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    const QString endpoint = in.text(QStringLiteral("endpoint"));
    if (!AppServer::isKnownEndpoint(endpoint))
        throw BadInput("body.endpoint names no endpoint");
    const qint64 status = in.integer(QStringLiteral("status"));
    // Checked as a 64-bit number before the cast to int below, so a huge value cannot wrap into
    // the valid range.
    if (status < 100 || status > 599)
        throw BadInput("body.status must be an HTTP status");
    HttpReply reply;
    reply.status = int(status);
    const QJsonValue answer = body.value(QStringLiteral("body"));
    // A string is sent as plain text, which lets a test answer with something that is not JSON;
    // any other value, null included, is sent as JSON. With status 503 and body "down" the client
    // gets a 503 whose text is down, without quotes. With no body field the reply keeps its
    // defaults apart from the status.
    if (answer.isString()) {
        reply.body = answer.toString().toUtf8();
        reply.contentType = "text/plain; charset=utf-8";
    } else if (!answer.isUndefined()) {
        // This replaces the whole reply, so the status set above has to be passed again.
        reply = HttpReply::json(answer, int(status));
    }
    m_app.failures().add(endpoint, reply);
    return HttpReply::json(QJsonObject{});
}

HttpReply ControlApi::tokenLifetimes(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    const auto access = in.optionalInteger(QStringLiteral("accessLifetime"));
    const auto refresh = in.optionalInteger(QStringLiteral("refreshLifetime"));
    // Both values are checked before either is applied, so one bad number leaves both lifetimes as
    // they were. Zero is refused as well.
    if ((access && *access <= 0) || (refresh && *refresh <= 0))
        throw BadInput("lifetimes are positive numbers of seconds");
    m_context.tokens.setLifetimes(access, refresh);
    // Read back from the token service, so the answer shows the lifetimes in force, including one
    // the request did not name.
    return HttpReply::json(QJsonObject{{"accessLifetime", m_context.tokens.accessLifetime()},
                                       {"refreshLifetime", m_context.tokens.refreshLifetime()}});
}

HttpReply ControlApi::issueTokens(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    // The e-mail wins when both fields are given; userId is read only without it.
    if (const auto email = in.optionalText(QStringLiteral("email"))) {
        const auto user = m_context.users.byEmail(*email);
        if (!user)
            return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No user has that e-mail"));
        return m_identity.tokensFor(user->id, user->email);
    }
    // Any id, also one of no user, so that tests can reach the server's "user not found" answers.
    const qint64 userId = in.integer(QStringLiteral("userId"));
    return m_identity.tokensFor(userId, QStringLiteral("nobody@corvane.dev"));
}

HttpReply ControlApi::setRole(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    const QString email = in.text(QStringLiteral("email"));
    const QString role = in.text(QStringLiteral("role"));
    // Without this check a misspelt role such as "amdin" would count as not admin and silently
    // take the user's rights away.
    if (role != QLatin1String("admin") && role != QLatin1String("employee"))
        throw BadInput("body.role must be \"admin\" or \"employee\"");
    // The next call, refresh or login answers by the new role; tokens already issued stay valid.
    if (!m_context.users.setAdmin(email, role == QLatin1String("admin")))
        return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No user has that e-mail"));
    return HttpReply::json(QJsonObject{{"email", email}, {"role", role}});
}

// Adds a session that is already over, as history for the session lists. Nothing is stored until
// every field has been read and checked.
HttpReply ControlApi::addSession(const QJsonObject &body)
{
    const InputReader in(body, QStringLiteral("body"));
    const auto device = m_context.devices.device(in.integer(QStringLiteral("deviceId")));
    if (!device)
        return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No device has that deviceId"));
    SessionRow session;
    session.deviceId = device->id;
    // The owner comes from the device row, not from the request, so the session cannot name a user
    // who does not have the device.
    session.userId = device->userId;
    session.createdAt = in.integer(QStringLiteral("createdAt"));
    session.closedAt = in.integer(QStringLiteral("closedAt"));
    // closedAt was set just above, so it can be dereferenced. Equal times pass: created 1000 and
    // closed 1000 is accepted, closed 999 is refused.
    if (*session.closedAt < session.createdAt)
        throw BadInput("body.closedAt comes before body.createdAt");
    session.status = in.boolean(QStringLiteral("isSecure")) ? Verdict::secure : Verdict::insecure;
    return HttpReply::json(QJsonObject{{"id", m_context.devices.addClosedSession(session)}});
}

} // namespace corvane::devserver
