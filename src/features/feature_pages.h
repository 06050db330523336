#pragma once

#include "navigation/app_router.h"

namespace corvane {

// The page of every route in the route table; the build checks that none is missing.
PageTable featurePages();

} // namespace corvane
