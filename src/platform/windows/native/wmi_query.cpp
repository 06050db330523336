/*
 * Queries WMI in ROOT\CIMV2 and returns chosen properties of the first instance as text. Both
 * public functions set up COM for the thread, open a connection and call firstInstance, which
 * passes each value through variantToText. Small holder classes own the COM pointers, strings and
 * variants, so an exception at any step frees what was acquired before it. Absent data comes back
 * as empty strings, while a failed COM or WMI call ends in an exception. No connection is kept
 * between calls.
 */
#include "wmi_query.h"

#include "native_error.h"
#include "utf.h"
#include "wmi_variant.h"

#include <windows.h>

#include <oleauto.h>
#include <wbemidl.h>

#include <utility>

namespace corvane::platform::native {

namespace {

// How long one result may take. WMI answers within a second; a hung provider must not hang start-up.
constexpr long kNextTimeoutMs = 15000;

// Owns one COM reference. out() does not release a pointer already held, so it may only be passed
// to a call while the holder is empty.
template<class T> class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;
    ~ComPtr()
    {
        if (m_ptr)
            m_ptr->Release();
    }
    T *operator->() const { return m_ptr; }
    T *get() const { return m_ptr; }
    T **out() { return &m_ptr; }

private:
    T *m_ptr = nullptr;
};

// COM for this thread for the lifetime of one query. Declared before every COM pointer so that the
// pointers are released before COM is.
class ComApartment
{
public:
    ComApartment()
    {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (hr == RPC_E_CHANGED_MODE)
            return; // already set up by the host in the other model; usable, and not ours to release
        if (FAILED(hr))
            throwHresultError("COM initialisation", hr);
        m_release = true; // S_OK and S_FALSE both count one reference
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
    ~ComApartment()
    {
        if (m_release)
            CoUninitialize();
    }

private:
    // Stays false after RPC_E_CHANGED_MODE: that call took no reference, and a CoUninitialize for
    // it would unbalance the host's own count.
    bool m_release = false;
};

// COM expects a BSTR, which stores its length ahead of the characters, so a plain wide string
// pointer cannot be passed in its place.
class Bstr
{
public:
    explicit Bstr(const std::wstring &text)
        : m_value(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!m_value)
            throw NativeError("WMI: out of memory");
    }
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    ~Bstr() { SysFreeString(m_value); }
    BSTR get() const { return m_value; }

private:
    BSTR m_value;
};

// Starts as VT_EMPTY, so clearing it is valid even when Get fails and never fills it.
class Variant
{
public:
    Variant() { VariantInit(&m_value); }
    Variant(const Variant &) = delete;
    Variant &operator=(const Variant &) = delete;
    ~Variant() { VariantClear(&m_value); }
    VARIANT *out() { return &m_value; }
    const VARIANT &get() const { return m_value; }

private:
    VARIANT m_value;
};

// The class name is pasted into the WQL text, so only ASCII letters, digits and underscores pass:
// "Win32_BIOS" is accepted, "Win32_BIOS WHERE" fails at the space, and an empty name fails too.
void checkIdentifier(const std::string &name)
{
    bool ok = !name.empty();
    for (char c : name)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!ok)
        throw NativeError("WMI: \"" + name + "\" is not a class or property name");
}

// Lets WMI act under the caller's identity. The setting belongs to a single proxy, so the
// connection and each result enumerator need their own call.
void setProxyBlanket(IUnknown *proxy, const std::string &what)
{
    const HRESULT hr = CoSetProxyBlanket(proxy, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                         RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    // Without a proxy (an in-process provider) there is nothing to set.
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throwHresultError("WMI: securing the " + what, hr);
}

// Needs COM running on the thread for its whole life, so it is created after a ComApartment.
class WmiConnection
{
public:
    WmiConnection()
    {
        ComPtr<IWbemLocator> locator;
        HRESULT hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                      reinterpret_cast<void **>(locator.out()));
        if (FAILED(hr))
            throwHresultError("WMI: creating the locator", hr);
        Bstr nameSpace(L"ROOT\\CIMV2");
        hr = locator->ConnectServer(nameSpace.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, m_services.out());
        if (FAILED(hr))
            throwHresultError("WMI: connecting to ROOT\\CIMV2", hr);
        setProxyBlanket(m_services.get(), "connection");
    }

    std::vector<std::string> firstInstance(const std::string &wmiClass, const std::vector<std::string> &properties)
    {
        std::vector<std::string> values(properties.size());
        Bstr language(L"WQL");
        Bstr query(toWide("SELECT * FROM " + wmiClass));
        ComPtr<IEnumWbemClassObject> rows;
        HRESULT hr = m_services->ExecQuery(language.get(), query.get(),
                                           WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, rows.out());
        if (FAILED(hr))
            throwHresultError("WMI: querying " + wmiClass, hr);
        setProxyBlanket(rows.get(), "result of " + wmiClass);

        ComPtr<IWbemClassObject> row;
        ULONG returned = 0;
        // ExecQuery returns at once because of WBEM_FLAG_RETURN_IMMEDIATELY, so the waiting
        // happens here, and a fault in the query may show only now.
        hr = rows->Next(kNextTimeoutMs, 1, row.out(), &returned);
        // WBEM_S_TIMEDOUT is a success code that FAILED would let through; without this test a
        // hung provider would look like a class with no instance.
        if (hr == static_cast<HRESULT>(WBEM_S_TIMEDOUT))
            throw NativeError("WMI: " + wmiClass + " did not answer in time");
        if (FAILED(hr))
            throwHresultError("WMI: reading " + wmiClass, hr);
        if (returned == 0 || !row.get())
            return values; // no instance: every value is missing

        for (size_t i = 0; i < properties.size(); ++i) {
            Variant value;
            const std::wstring name = toWide(properties[i]);
            // A property the class lacks leaves its slot empty, so values[i] still belongs to
            // properties[i].
            hr = row->Get(name.c_str(), 0, value.out(), nullptr, nullptr);
            if (hr == static_cast<HRESULT>(WBEM_E_NOT_FOUND))
                continue;
            if (FAILED(hr))
                throwHresultError("WMI: reading " + wmiClass + "." + properties[i], hr);
            values[i] = variantToText(value.get());
        }
        return values;
    }

private:
    ComPtr<IWbemServices> m_services;
};

} // namespace

std::vector<std::string> queryFirstInstance(const std::string &wmiClass, const std::vector<std::string> &properties)
{
    checkIdentifier(wmiClass);
    for (const std::string &p : properties)
        checkIdentifier(p);
    ComApartment apartment;
    WmiConnection connection;
    return connection.firstInstance(wmiClass, properties);
}

WmiIdentity readWmiIdentity()
{
    ComApartment apartment;
    WmiConnection connection;
    WmiIdentity identity;
    // Indexing is valid even without an instance, since firstInstance returns one entry per
    // requested property: two here, one in each query below.
    std::vector<std::string> product = connection.firstInstance("Win32_ComputerSystemProduct", {"UUID", "Name"});
    identity.productUuid = std::move(product[0]);
    identity.productName = std::move(product[1]);
    identity.computerName = std::move(connection.firstInstance("Win32_OperatingSystem", {"CSName"})[0]);
    identity.biosSerial = std::move(connection.firstInstance("Win32_BIOS", {"SerialNumber"})[0]);
    identity.boardSerial = std::move(connection.firstInstance("Win32_BaseBoard", {"SerialNumber"})[0]);
    return identity;
}

} // namespace corvane::platform::native
