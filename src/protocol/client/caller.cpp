/*
 * Keeps pointers to endpoints it does not own, in a list by registration order and a lookup by
 * name.
 */
#include "protocol/client/caller.h"

#include "protocol/client/endpoint_handle.h"

namespace corvane::protocol {

Caller::Caller(Client &client)
    : m_client(client)
{
}

Caller::~Caller() = default;

void Caller::add(EndpointHandle &endpoint)
{
    m_endpoints.push_back(&endpoint);
    m_lookup.insert(endpoint.name(), &endpoint);
}

} // namespace corvane::protocol
