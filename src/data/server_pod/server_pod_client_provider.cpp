/*
 * Builds the endpoint client on a checked and normalised base address, and passes later token
 * changes to it. The check runs before the client is created, so a bad address makes the
 * constructor throw.
 */
#include "data/server_pod/server_pod_client_provider.h"

#include "core/errors/format_error.h"
#include "protocol/client/client.h"

#include <QUrl>

namespace corvane {

ServerPodClientProvider::ServerPodClientProvider(const QString &baseUrl,
                                                 std::shared_ptr<protocol::AuthenticationKeyProvider> keyProvider)
    : m_client(std::make_unique<protocol::Client>(fixServerPodHostUrl(baseUrl), std::move(keyProvider)))
{
}

ServerPodClientProvider::~ServerPodClientProvider() = default;

QString ServerPodClientProvider::fixServerPodHostUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    // A relative or empty address would send every call nowhere; refuse it here, clearly.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        throw FormatError(QStringLiteral("The application server address is not a valid absolute URL"));
    // Full encoding turns spaces and non-ASCII characters into their URL-safe form.
    QString text = parsed.toString(QUrl::FullyEncoded);
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

void ServerPodClientProvider::updateAuthKey(const std::optional<QString> &key)
{
    m_client->updateStreamingAuthKey(key);
}

} // namespace corvane
