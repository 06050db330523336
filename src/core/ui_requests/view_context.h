#pragma once

namespace corvane {

// Whether the application has a view to work in right now (the router's root page exists). Layers
// below the router ask it before doing what needs one, such as translating a notification for
// the user; the router, above them, provides it.
class ViewContext
{
public:
    virtual ~ViewContext() = default;
    virtual bool hasViewContext() const = 0;
};

} // namespace corvane
