#pragma once

namespace corvane::protocol {

// Base of every server entity.
struct ProtocolEntity
{
};

} // namespace corvane::protocol
