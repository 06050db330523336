#include "platform/native_updater.h"

#include "platform/windows/native/native_error.h"
#include "platform/windows/native/winsparkle_library.h"
#include "platform/windows/native_text.h"

#include <QCoreApplication>

namespace corvane::platform {

using namespace windows_impl;

namespace {

// WinSparkle behind the platform's updater interface. Its own windows show the outcome of a check.
class WinSparkleUpdater : public NativeUpdater
{
public:
    explicit WinSparkleUpdater(std::unique_ptr<native::WinSparkleLibrary> library)
        : m_library(std::move(library))
    {
    }

    void setFeedUrl(const QString &url) override
    {
        call([&] { m_library->setAppcastUrl(toNative(url)); });
    }
    void setCheckIntervalSeconds(int seconds) override
    {
        call([&] { m_library->setCheckIntervalSeconds(seconds); });
    }
    void setEd25519PublicKey(const QString &base64) override
    {
        call([&] { m_library->setEd25519PublicKey(toNative(base64)); });
    }
    void start() override
    {
        call([&] {
            m_library->setShutdownRequestCallback(&requestQuit);
            m_library->start();
        });
    }
    void checkNowWithUi() override
    {
        call([&] { m_library->checkUpdateWithUi(); });
    }

private:
    // WinSparkle asks from a thread of its own; the event loop ends on its own thread, and the
    // normal teardown follows. exit(), not quit(): quit() asks the windows to close first, and the
    // main window only hides (its close button keeps the program running).
    static void requestQuit()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }

    template<class Step> static void call(Step step)
    {
        try {
            step();
        } catch (const native::NativeError &e) {
            rethrowAs<NativeUpdaterError>(e);
        }
    }

    std::unique_ptr<native::WinSparkleLibrary> m_library;
};

} // namespace

std::unique_ptr<NativeUpdater> loadNativeUpdater(QString *whyNot)
{
    std::string error;
    std::unique_ptr<native::WinSparkleLibrary> library;
    try {
        library = native::WinSparkleLibrary::load(native::WinSparkleLibrary::defaultDllPath(), error);
    } catch (const native::NativeError &e) {
        error = std::string(e.what()) + "; self-update is off";
    }
    if (!library) {
        if (whyNot)
            *whyNot = fromNative(error);
        return nullptr;
    }
    return std::make_unique<WinSparkleUpdater>(std::move(library));
}

} // namespace corvane::platform
