#pragma once

#include "catalogue.h"
#include "connection_judge.h"
#include "device_store.h"
#include "entity_factory.h"
#include "token_service.h"
#include "user_store.h"

namespace corvane::devserver {

class DevDatabase;

// What every party of the stack shares: the database and its stores, the tokens, the catalogue.
struct ServerContext
{
    ServerContext(const DevDatabase &database, TokenService &tokenService, const QStringList &secureNetworks,
                  const QString &loopbackSeenAs)
        : db(database)
        , tokens(tokenService)
        , catalogue(database)
        , users(database)
        , devices(database)
        , entities(catalogue, publicBase)
        , judge(database, secureNetworks, loopbackSeenAs)
    {
    }

    // "http://127.0.0.1:PORT" once the server listens.
    QString publicBase;
    const DevDatabase &db;
    TokenService &tokens;
    const Catalogue catalogue;
    const UserStore users;
    const DeviceStore devices;
    const EntityFactory entities;
    const ConnectionJudge judge;
};

// The authenticated caller of an endpoint.
struct Caller
{
    TokenClaims claims;
    UserRow user;
};

} // namespace corvane::devserver
