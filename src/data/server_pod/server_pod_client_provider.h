#pragma once

#include "protocol/key_provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane {

namespace protocol {
class Client;
}

// Owns the one endpoint client of the application server, on a base address that always ends
// with "/".
class ServerPodClientProvider
{
public:
    // Throws FormatError when the address cannot be used.
    ServerPodClientProvider(const QString &baseUrl, std::shared_ptr<protocol::AuthenticationKeyProvider> keyProvider);
    ~ServerPodClientProvider();

    protocol::Client &client() const { return *m_client; }

    // Hands a new access token (or none, at sign-out) to the streaming connection.
    void updateAuthKey(const std::optional<QString> &key);

private:
    static QString fixServerPodHostUrl(const QString &url);

    std::unique_ptr<protocol::Client> m_client;
};

} // namespace corvane
