#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace corvane::protocol {

class Client;
class EndpointHandle;

// The endpoints of one module, in their order, with a lookup by full endpoint name. A call
// through a caller is a call of the client with the full endpoint name.
class Caller
{
public:
    explicit Caller(Client &client);
    virtual ~Caller();
    Caller(const Caller &) = delete;
    Caller &operator=(const Caller &) = delete;

    Client &client() const { return m_client; }
    const QList<EndpointHandle *> &endpoints() const { return m_endpoints; }
    EndpointHandle *endpoint(const QString &fullName) const { return m_lookup.value(fullName); }

protected:
    // Endpoints are members of the module's caller; each registers itself once built.
    void add(EndpointHandle &endpoint);

private:
    Client &m_client;
    QList<EndpointHandle *> m_endpoints;
    QHash<QString, EndpointHandle *> m_lookup;
};

} // namespace corvane::protocol
