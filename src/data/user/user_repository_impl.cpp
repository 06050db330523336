/*
 * Reads the stored user once, at construction, and seeds the user stream with it.
 */
#include "data/user/user_repository_impl.h"

#include "core/errors/format_error.h"
#include "data/preferences/shared_preferences_provider.h"

namespace corvane {

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<SharedPreferencesProvider> preferences)
    : m_preferences(std::move(preferences))
{
    const auto stored = m_preferences->getUser();
    if (!stored)
        throw FormatError(QStringLiteral("no signed-in user is stored"));
    // Must follow the check: user() dereferences the stream's value without testing it.
    m_user.add(*stored);
}

} // namespace corvane
