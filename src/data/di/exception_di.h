#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace corvane {

class PostLoginLayerErrorHandler;
class Registry;

struct ExceptionDI
{
    // ErrorHandler, in the pre-auth scope.
    static void setupPreAuth(Registry &registry);
    // The post-login error layer, in the auth scope.
    static void setupPostAuth(Registry &registry);

    // Registers the post-login layer in the current scope, built once `dependsOn` are ready: its
    // builder appends it to ErrorHandler, its dispose action (the scope's pop) removes it.
    static void registerPostLoginLayer(Registry &registry, std::vector<std::type_index> dependsOn,
                                       std::function<std::shared_ptr<PostLoginLayerErrorHandler>()> build);
};

} // namespace corvane
