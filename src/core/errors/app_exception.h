#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace corvane {

// The only failure a screen ever sees. It carries what the user is told (a server's text or a
// translation key) and, optionally, technical detail shown under it.
class AppException : public std::exception
{
public:
    explicit AppException(std::optional<QString> message = std::nullopt, std::optional<QString> details = std::nullopt);
    ~AppException() override;

    const std::optional<QString> &message() const { return m_message; }
    const std::optional<QString> &defaultMessageKey() const { return m_defaultMessageKey; }
    const std::optional<QString> &details() const { return m_details; }

    // The message, else the subtype's key, else the generic key. Popups show this text.
    QString toString() const;
    const char *what() const noexcept override;

    // Throws this exception as its own dynamic type, so a layer that only holds a base reference
    // can pass it on unchanged.
    [[noreturn]] void raise() const;

protected:
    virtual void throwSelf() const;

    AppException(std::optional<QString> message, std::optional<QString> defaultMessageKey,
                 std::optional<QString> details);

private:
    std::optional<QString> m_message;
    std::optional<QString> m_defaultMessageKey;
    std::optional<QString> m_details;
    std::string m_what;
};

namespace detail {
// Gives every subtype its fixed key and a raise() that throws the subtype itself.
template<class Derived> class KeyedAppException : public AppException
{
public:
protected:
    void throwSelf() const override { throw static_cast<const Derived &>(*this); }

    KeyedAppException(const char *key, std::optional<QString> details = std::nullopt)
        : AppException(std::nullopt, QString::fromLatin1(key), std::move(details))
    {
    }
};
} // namespace detail

} // namespace corvane
