#pragma once

namespace corvane {

class Registry;

struct LocalNotificationDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
