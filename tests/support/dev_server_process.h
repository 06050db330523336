#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

namespace corvane::test {

struct HttpResult
{
    int status = 0;
    QByteArray body;
    QByteArray location; // the Location header of a redirect
    QJsonValue json() const;
    QJsonObject object() const { return json().toObject(); }
};

struct SignedIn
{
    QString access;
    QString refresh;
    QJsonValue role;
};

// The development server as a child process on a free loopback port with a fresh data folder,
// plus blocking HTTP helpers for the tests. The process is killed when the fixture goes, and on
// Linux also when the test process dies without ending it.
class DevServerProcess
{
public:
    static constexpr const char *adminEmail = "anna.kowalska@corvane.dev";
    static constexpr const char *employeeEmail = "piotr.nowak@corvane.dev";
    static constexpr const char *googleClientId = "integration-test-client";

    explicit DevServerProcess(QStringList extraArguments = {});
    ~DevServerProcess();

    // Starts the server and waits for its "listening on" line; false with a reason otherwise.
    bool start(QString *error);
    bool isRunning() const;
    qint64 processId() const;

    quint16 port() const { return m_port; }
    QUrl url(const QString &pathAndQuery) const;
    QString clientSecret() const { return m_clientSecret; }
    QString dataDir() const { return m_data.path(); }

    HttpResult get(const QString &pathAndQuery);
    HttpResult post(const QString &path, const QByteArray &body, const QByteArray &contentType = "application/json");
    HttpResult send(const QByteArray &verb, const QString &path, const QByteArray &body);
    HttpResult postForm(const QString &path, const QList<QPair<QString, QString>> &fields);
    // An endpoint call in the client's wire form; members left out are not sent.
    HttpResult call(const QString &endpoint, const std::optional<QJsonValue> &input,
                    const std::optional<QString> &auth);
    HttpResult control(const QString &route, const QJsonObject &body = {});
    QJsonValue controlGet(const QString &route);

    // The whole sign-in: Google account chooser and code exchange with PKCE, token exchange at the
    // identity provider, then "authorization.login" with a device of this serial number.
    QString googleAccessToken(const QString &email);
    QJsonObject exchange(const QString &googleToken);
    SignedIn signIn(const QString &email, const QString &serialNumber = QStringLiteral("TEST-SERIAL-1"));

private:
    HttpResult wait(class QNetworkReply *reply);

    QStringList m_extraArguments;
    QTemporaryDir m_data;
    std::unique_ptr<QProcess> m_process;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
    QString m_clientSecret;
};

} // namespace corvane::test
