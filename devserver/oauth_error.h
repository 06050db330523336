#pragma once

#include "http_reply.h"

namespace corvane::devserver {

// The JSON error answer of an OAuth token endpoint.
inline HttpReply oauthError(int status, const QString &error, const QString &description)
{
    HttpReply r = HttpReply::json(QJsonObject{{"error", error}, {"error_description", description}}, status);
    r.addHeader("Cache-Control", "no-store");
    return r;
}

} // namespace corvane::devserver
