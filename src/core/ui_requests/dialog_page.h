#pragma once

#include <QVariant>

#include <functional>
#include <optional>

namespace corvane {

// A page shown as a dialog says when it is done, with a result or without one, and leaves
// closing to what opened it: the navigation layer hands each dialog page its ending when it
// opens the dialog. A page never shown as a dialog is never told, and its ending goes nowhere.
class DialogPage
{
public:
    using Ending = std::function<void(std::optional<QVariant> result)>;

    virtual ~DialogPage() = default;
    virtual void setDialogEnding(Ending ending) = 0;
};

} // namespace corvane
