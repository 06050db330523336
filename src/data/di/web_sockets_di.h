#pragma once

#include "data/streaming/streaming_session_hooks.h"

namespace corvane {

class Registry;

struct WebSocketsDI
{
    static void setup(Registry &registry);
    // Every opening checks the session like a call does; a session that is over leaves for the
    // sign-in page (SessionExpiredExit).
    static StreamingSessionHooks sessionHooks(Registry &registry);
};

} // namespace corvane
