#pragma once

#include "core/ui_requests/view_context.h"

#include <functional>

namespace corvane {

// A view context answered by a function, so the provider needs no class of its own.
class FunctionViewContext : public ViewContext
{
public:
    explicit FunctionViewContext(std::function<bool()> exists)
        : m_exists(std::move(exists))
    {
    }
    bool hasViewContext() const override { return m_exists && m_exists(); }

private:
    std::function<bool()> m_exists;
};

} // namespace corvane
