#include "protocol/protocol_entity.h"
