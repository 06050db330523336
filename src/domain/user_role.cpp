#include "domain/user_role.h"
