#pragma once

#include <exception>
#include <memory>
#include <vector>

namespace corvane {

class InternetConnectionManager;
class LayerErrorHandler;

// Turns any failure into the AppException the user is shown, and raises it. Failures are mapped
// in a fixed order: an AppException passes unchanged; without connectivity everything else is
// "no internet"; otherwise the kind of failure decides. The last layer handler added (and only
// that one) then gets to act on the result before it is raised.
class ErrorHandler
{
public:
    explicit ErrorHandler(std::shared_ptr<InternetConnectionManager> connectivity);
    ~ErrorHandler();

    [[noreturn]] void handleError(std::exception_ptr error) const;

    void addLayerHandler(std::shared_ptr<LayerErrorHandler> handler);
    template<class T> void removeLayerHandler()
    {
        std::erase_if(m_layerHandlers, [](const auto &handler) { return dynamic_cast<T *>(handler.get()) != nullptr; });
    }
    std::size_t layerHandlerCount() const { return m_layerHandlers.size(); }

    // The mapping alone, without layers: answers an exception_ptr holding an AppException.
    static std::exception_ptr toAppException(std::exception_ptr error, bool hasInternet);

private:
    std::shared_ptr<InternetConnectionManager> m_connectivity;
    std::vector<std::shared_ptr<LayerErrorHandler>> m_layerHandlers;
};

} // namespace corvane
