/*
 * Writes an endpoint call's JSON body in one pass, in a fixed key order.
 */
#include "protocol/call_body.h"

namespace corvane::protocol {

QByteArray buildCallBody(const CallArguments &arguments, const std::optional<QString> &key, const QString &method)
{
    JsonWriter out;
    out.beginObject();
    for (const auto &[name, json] : arguments) {
        out.key(name);
        // Already JSON; writeString would quote it a second time.
        out.writeRaw(json);
    }
    // A present but empty key still writes "auth".
    if (key) {
        out.key(QLatin1String("auth"));
        out.writeString(*key);
    }
    out.key(QLatin1String("method"));
    out.writeString(method);
    out.endObject();
    return out.take();
}

} // namespace corvane::protocol
