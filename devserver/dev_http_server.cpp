/*
 * Turns an incoming HTTP request into a DevRequest, finds the handler for its path and writes the
 * reply back. Ordinary requests run through dispatch and are logged together with their reply.
 * WebSocket upgrades do not reach dispatch: handleRequest decides them with the installed check
 * and logs the decision. A refused upgrade leaves a mark on the socket, which missingHandler reads
 * so that it does not answer a second time.
 */
#include "dev_http_server.h"

#include "dev_request.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>

#include <exception>

namespace corvane::devserver {

namespace {

constexpr const char *answeredProperty = "corvaneAnswered";

DevRequest toDevRequest(const QHttpServerRequest &request)
{
    DevRequest r;
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // valueToKey gives the enumerator's name, such as "Get", which becomes "GET"; a value without
    // a name gives an empty method.
    r.method = QByteArray(methods.valueToKey(int(request.method()))).toUpper();
    r.path = request.url().path();
    r.query = request.query();
    r.body = request.body();
    r.contentType = request.value("content-type");
    r.host = request.value("host");
    r.remoteAddress = request.remoteAddress();
    return r;
}

} // namespace

DevHttpServer::DevHttpServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
}

void DevHttpServer::route(const QString &path, bool prefix, Handler handler)
{
    m_routes.push_back({path, prefix, std::move(handler)});
}

HttpReply DevHttpServer::dispatch(const DevRequest &request) const
{
    // The limit itself still passes: 1048576 bytes go on to a handler, 1048577 get the 413.
    if (request.body.size() > maxBodySize)
        return HttpReply::error(
            413, QStringLiteral("payloadTooLarge"),
            QStringLiteral("The body has %1 bytes; at most %2 are accepted").arg(request.body.size()).arg(maxBodySize));
    // Routes are tried in the order they were added and the first match wins, so a narrow path
    // must be added before a prefix that covers it.
    for (const Route &route : m_routes) {
        // The slash added to the prefix keeps the match on whole path segments: "/dev" takes
        // "/dev/x" but not "/device".
        if (request.path == route.path || (route.prefix && request.path.startsWith(route.path + '/')))
            return route.handler(request);
    }
    if (m_fallback)
        return m_fallback(request);
    return HttpReply::error(404, QStringLiteral("notFound"),
                            QStringLiteral("Nothing is served at %1").arg(request.path));
}

bool DevHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const DevRequest r = toDevRequest(request);
    const bool upgrade = request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    if (upgrade) {
        const bool streaming = r.path == QLatin1String("/websocket");
        // With no check installed the upgrade is refused, so one has to be set before streaming
        // clients can connect.
        const bool accepted = streaming && m_upgradeCheck && m_upgradeCheck(r);
        m_log.recordUpgrade(r, accepted);
        if (accepted)
            return true; // the WebSocket server takes the socket over
        write(request, socket,
              streaming ? HttpReply::error(401, QStringLiteral("unauthorized"),
                                           QStringLiteral("The streaming connection needs a valid key in \"auth\""))
                        : HttpReply::error(404, QStringLiteral("notFound"),
                                           QStringLiteral("WebSocket connections are served at /websocket only")));
        // Returning false passes the request on to missingHandler, whose 404 would follow the
        // refusal just written if the socket were not marked.
        socket->setProperty(answeredProperty, true);
        return false;
    }

    HttpReply reply;
    try {
        reply = dispatch(r);
    } catch (const std::exception &e) {
        // A fault of ours must not take the whole stack down in the middle of a test run.
        qWarning("devserver: request to %s failed: %s", qPrintable(r.path), e.what());
        reply = HttpReply::error(500, QStringLiteral("internal"), QString::fromUtf8(e.what()));
    }
    // Logged before it is written, so a client that has its reply finds the request already in the
    // log.
    m_log.record(r, reply);
    write(request, socket, reply);
    return true;
}

void DevHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (socket->property(answeredProperty).toBool())
        return;
    write(request, socket, HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("Nothing is served here")));
}

void DevHttpServer::write(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto &[key, value] : reply.headers)
        responder.writeHeader(key, value);
    responder.writeBody(reply.body);
}

} // namespace corvane::devserver
