/*
 * Gets the signed-in user's profile by awaiting the server pod's reply and mapping it to the
 * domain type.
 */
#include "data/user/user_provider_impl.h"

#include "data/mappers/user_mapper.h"
#include "data/server_pod/server_pod_provider.h"

namespace corvane {

QCoro::Task<domain::User> UserProviderImpl::fetchUser()
{
    co_return UserMapper::fromEntity(co_await m_serverPod->me());
}

} // namespace corvane
