#include "features/feature_pages.h"

#include "features/auth/sign_in_screen.h"
#include "features/home/home_screen.h"
#include "features/splash/splash_screen.h"
#include "navigation/route_names.h"

namespace corvane {

PageTable featurePages()
{
    PageTable pages;
    pages.insert(QString::fromLatin1(routes::SignInRoute), [] { return new SignInScreen; });
    pages.insert(QString::fromLatin1(routes::HomeRoute), [] { return new HomeScreen; });
    pages.insert(QString::fromLatin1(routes::SplashRoute), [] { return new SplashScreen; });
    return pages;
}

} // namespace corvane
