#pragma once

#include <exception>

namespace corvane {

class AppRouter;

// The one popup a failed load raises: the application error's own popup, or for any other failure
// the generic error popup with the failure's text. Nothing happens without a router or a page to
// show it on (the failure is logged instead).
void showLoadFailurePopup(AppRouter *router, std::exception_ptr failure);

} // namespace corvane
