#pragma once

#include "protocol/call_body.h"
#include "protocol/client/caller.h"
#include "protocol/client/client.h"
#include "protocol/client/endpoint_handle.h"

// Endpoints that can be called. Every call of this server uses the method "call" and at most one
// argument, "input". Each call starts at once (the task is eager) and is awaited by the caller.

namespace corvane::protocol {

template<class Result, class Input> class EndpointWithInput : public EndpointHandle
{
public:
    using EndpointHandle::EndpointHandle;

    QCoro::Task<Result> call(const Input &input)
    {
        return caller().client().template callServerEndpoint<Result>(name(), QStringLiteral("call"),
                                                                     inputArgument(input));
    }
};

template<class Result> class EndpointWithoutInput : public EndpointHandle
{
public:
    using EndpointHandle::EndpointHandle;

    QCoro::Task<Result> call()
    {
        return caller().client().template callServerEndpoint<Result>(name(), QStringLiteral("call"), CallArguments{});
    }
};

} // namespace corvane::protocol
