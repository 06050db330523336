#include "platform/connectivity_observer.h"

#include "platform/windows/native/interface_change_watch.h"
#include "platform/windows/native/native_error.h"
#include "platform/windows/native/network_adapters.h"
#include "platform/windows/native_text.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

Q_LOGGING_CATEGORY(lcConnectivityWindows, "corvane.platform.connectivity")

namespace corvane::platform {

namespace {

ConnectivityKind kindOf(native::ConnectionKind kind)
{
    switch (kind) {
    case native::ConnectionKind::None:
        return ConnectivityKind::none;
    case native::ConnectionKind::Ethernet:
        return ConnectivityKind::ethernet;
    case native::ConnectionKind::Wifi:
        return ConnectivityKind::wifi;
    case native::ConnectionKind::Mobile:
        return ConnectivityKind::mobile;
    case native::ConnectionKind::Tunnel:
        return ConnectivityKind::vpn;
    case native::ConnectionKind::Other:
        break;
    }
    return ConnectivityKind::other;
}

// NotifyIpInterfaceChange calls on a system thread; each call is posted to the UI thread, where a
// short settle timer folds the burst that one change produces (an adapter coming up reports its
// addresses one by one) into one re-reading of the adapters.
class WindowsConnectivityObserver : public ConnectivityObserver
{
public:
    ~WindowsConnectivityObserver() override
    {
        // Unsubscribing waits for a running callback, so nothing is posted to the context after this.
        m_watch.reset();
    }

    ConnectivityKind current() override { return read().kind; }

    void start(ChangeHandler onChange) override
    {
        if (m_watch || !onChange)
            return;
        m_handler = std::move(onChange);
        m_last = read();
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        QObject::connect(&m_settle, &QTimer::timeout, &m_context, [this] { reread(); });
        QObject *context = &m_context;
        QTimer *settle = &m_settle;
        try {
            m_watch = std::make_unique<native::InterfaceChangeWatch>([context, settle] {
                QMetaObject::invokeMethod(
                    context, [settle] { settle->start(); }, Qt::QueuedConnection);
            });
        } catch (const native::NativeError &e) {
            qCWarning(lcConnectivityWindows).noquote() << "Connectivity changes will not be seen:" << e.what();
        }
    }

private:
    static constexpr int kSettleMs = 250;

    static ConnectivityReading read()
    {
        ConnectivityReading reading;
        try {
            const std::vector<native::NetworkAdapter> adapters = native::listNetworkAdapters();
            reading.kind = kindOf(native::decideConnection(adapters));
            for (const native::NetworkAdapter &adapter : adapters) {
                if (adapter.isUp && native::hasUsableAddress(adapter))
                    reading.carriers << windows_impl::fromNative(adapter.friendlyName);
            }
            reading.carriers.sort();
        } catch (const native::NativeError &e) {
            qCWarning(lcConnectivityWindows).noquote() << "Network adapters cannot be listed:" << e.what();
        }
        return reading;
    }

    void reread()
    {
        ConnectivityReading now = read();
        if (now == m_last)
            return;
        m_last = std::move(now);
        m_handler(m_last.kind);
    }

    ConnectivityReading m_last;
    ChangeHandler m_handler;
    QObject m_context;
    QTimer m_settle;
    // Last, so it is gone before the context and the timer it posts to.
    std::unique_ptr<native::InterfaceChangeWatch> m_watch;
};

} // namespace

std::unique_ptr<ConnectivityObserver> createConnectivityObserver()
{
    return std::make_unique<WindowsConnectivityObserver>();
}

} // namespace corvane::platform
