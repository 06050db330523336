#pragma once

#include "core/bloc/bloc.h"

#include <memory>
#include <variant>

namespace corvane {

class AppScopes;
class AuthZoneNavigator;
class CheckUpdateUseCase;
class SetupAutoUpdateUseCase;
namespace domain {
class IsAuthorizedUseCase;
}

struct SplashState
{
    bool operator==(const SplashState &) const = default;
};

struct SplashInit
{
};
using SplashEvent = std::variant<SplashInit>;

// Decides where a start goes: update steps first, then the signed-in shell when authorized, the
// sign-in screen otherwise.
class SplashBloc : public Bloc<SplashState, SplashEvent>
{
public:
    // Adds its Init event at once.
    static std::shared_ptr<SplashBloc> make(std::shared_ptr<SetupAutoUpdateUseCase> setupAutoUpdate,
                                            std::shared_ptr<CheckUpdateUseCase> checkUpdate,
                                            std::shared_ptr<domain::IsAuthorizedUseCase> isAuthorized,
                                            std::shared_ptr<AppScopes> scopes,
                                            std::shared_ptr<AuthZoneNavigator> navigator);
    // From the registry, once the pre-auth scope is ready.
    static std::shared_ptr<SplashBloc> create();

protected:
    SplashBloc(std::shared_ptr<SetupAutoUpdateUseCase> setupAutoUpdate, std::shared_ptr<CheckUpdateUseCase> checkUpdate,
               std::shared_ptr<domain::IsAuthorizedUseCase> isAuthorized, std::shared_ptr<AppScopes> scopes,
               std::shared_ptr<AuthZoneNavigator> navigator);
    QCoro::Task<> handle(SplashEvent event) override;

private:
    QCoro::Task<> on(SplashInit);

    std::shared_ptr<SetupAutoUpdateUseCase> m_setupAutoUpdate;
    std::shared_ptr<CheckUpdateUseCase> m_checkUpdate;
    std::shared_ptr<domain::IsAuthorizedUseCase> m_isAuthorized;
    std::shared_ptr<AppScopes> m_scopes;
    std::shared_ptr<AuthZoneNavigator> m_navigator;
};

} // namespace corvane
