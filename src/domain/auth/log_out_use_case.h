#pragma once

#include "core/use_case/use_case.h"

#include <memory>

namespace corvane {
class AppScopes;
class AuthZoneNavigator;
} // namespace corvane

namespace corvane::domain {

class AuthRepository;

// Signs out: ends the session while the user still counts as authorized, then in every case shows
// the sign-in screen and removes the signed-in scope (with its streaming connection).
class LogOutUseCase : public FutureUseCase<void>
{
public:
    LogOutUseCase(std::shared_ptr<AuthRepository> repository, std::shared_ptr<AuthZoneNavigator> navigator,
                  std::shared_ptr<AppScopes> scopes);
    QCoro::Task<> execute(const NoParams &params) override;

private:
    std::shared_ptr<AuthRepository> m_repository;
    std::shared_ptr<AuthZoneNavigator> m_navigator;
    std::shared_ptr<AppScopes> m_scopes;
};

} // namespace corvane::domain
