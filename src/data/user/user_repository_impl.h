#pragma once

#include "domain/user/user_repository.h"

#include <memory>

namespace corvane {

class SharedPreferencesProvider;

// The user stored at sign-in. Construction throws FormatError when no readable user is stored:
// the signed-in scope must not come up without one.
class UserRepositoryImpl : public domain::UserRepository
{
public:
    explicit UserRepositoryImpl(std::shared_ptr<SharedPreferencesProvider> preferences);

    domain::User user() const override { return *m_user.value(); }
    ValueStream<domain::User> userStream() const override { return m_user; }

private:
    std::shared_ptr<SharedPreferencesProvider> m_preferences;
    ValueStream<domain::User> m_user;
};

} // namespace corvane
