/*
 * Declares the request handler for test control of the development server. handle() takes a
 * request and returns the reply; the private actions each produce a reply of their own, and all
 * but accounts() work from a JSON object body.
 */
#pragma once

#include "http_reply.h"

namespace corvane::devserver {

class AppServer;
struct DevRequest;
class DevHttpServer;
class GoogleStandIn;
class IdentityProvider;
struct ServerContext;
class StreamingHub;

// "/dev/…": lets tests script scenarios and inspect what the server received. Loopback peers only.
class ControlApi
{
public:
    ControlApi(ServerContext &context, DevHttpServer &http, AppServer &app, StreamingHub &hub,
               IdentityProvider &identity, GoogleStandIn &google);

    HttpReply handle(const DevRequest &request);

private:
    HttpReply accounts() const;
    HttpReply pushStatus(const QJsonObject &body);
    HttpReply failNext(const QJsonObject &body);
    HttpReply tokenLifetimes(const QJsonObject &body);
    HttpReply issueTokens(const QJsonObject &body);
    HttpReply setRole(const QJsonObject &body);
    HttpReply addSession(const QJsonObject &body);

    // These six members are references to objects owned elsewhere, so each of those objects has to
    // outlive this one.
    ServerContext &m_context;
    DevHttpServer &m_http;
    AppServer &m_app;
    StreamingHub &m_hub;
    IdentityProvider &m_identity;
    GoogleStandIn &m_google;
};

} // namespace corvane::devserver
