/*
 * Runs the development server as a child process and talks to it over HTTP for the tests. start()
 * launches it on a free port and reads that port from its output; url() builds on the port, so
 * requests make sense only afterwards. Requests go out through get(), post() or send(), and wait()
 * turns each asynchronous reply into a finished HttpResult. signIn() chains the whole login: a
 * Google token through the account chooser, its exchange for the realm's tokens, then the login
 * call that registers a device. With a log folder set, the client's log and the generated client
 * secret are written there too.
 */
#include "dev_server_process.h"

#include "core/logging/app_log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace corvane::test {

namespace {

// scripts/check-log-secrets.sh runs the integration tests with CORVANE_TEST_LOG_DIR set: every test
// program then logs the client's categories at debug level into a log file of its own there,
// through the program's own log handler, and leaves the secrets it knows beside them for the scan.
// It starts with the development server, after QTest has put its own message handler in place.
QString testLogFolder()
{
    return qEnvironmentVariable("CORVANE_TEST_LOG_DIR");
}

// Stays null while installFilter() first applies the new filter to the existing categories, hence
// the check in clientAtDebug().
QLoggingCategory::CategoryFilter s_previousFilter = nullptr;

// The earlier filter runs first so that its choices hold for other categories; the client's own
// are then switched on over whatever it decided. The 8 is the length of "corvane.", dot included.
void clientAtDebug(QLoggingCategory *category)
{
    if (s_previousFilter)
        s_previousFilter(category);
    if (qstrncmp(category->categoryName(), "corvane.", 8) == 0) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
    }
}

void captureLog()
{
    // One capture serves the whole program, however many servers it starts. A second
    // installFilter() would return clientAtDebug itself as the previous filter, and it would then
    // call itself without end.
    static bool capturing = false;
    if (capturing || testLogFolder().isEmpty())
        return;
    capturing = true;
    // The application's name keeps the logs of different test programs apart in the shared folder.
    AppLog::install(QDir(testLogFolder()).filePath(QCoreApplication::applicationName()));
    s_previousFilter = QLoggingCategory::installFilter(clientAtDebug);
}

} // namespace

QJsonValue HttpResult::json() const
{
    // QJsonDocument takes only an array or object at the top level, while an answer may be a bare
    // value, so the body is wrapped in an array. A body of 5 becomes [5] and gives 5. An empty
    // body gives [] and so Undefined, as does text that does not parse.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]");
    return doc.isArray() && doc.array().size() == 1 ? doc.array().first() : QJsonValue(QJsonValue::Undefined);
}

DevServerProcess::DevServerProcess(QStringList extraArguments)
    : m_extraArguments(std::move(extraArguments))
{
    // A new secret for each instance, passed to the server on its command line by start().
    m_clientSecret = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!testLogFolder().isEmpty()) {
        QDir().mkpath(testLogFolder());
        QFile known(QDir(testLogFolder()).filePath(QStringLiteral("known-secrets.txt")));
        // Appending keeps the secrets that other instances and test programs have already noted in
        // the same file.
        if (known.open(QIODevice::Append))
            known.write(m_clientSecret.toUtf8() + '\n');
    }
}

DevServerProcess::~DevServerProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // The wait lets the child be reaped before its QProcess is destroyed.
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

// Returns true only once the server has printed its port, so requests can follow at once. On
// false, *error holds the reason; a server that is still running then is ended by the destructor.
bool DevServerProcess::start(QString *error)
{
    captureLog();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free one, so test programs running side by side do not
    // collide.
    QStringList arguments{QStringLiteral("--port"),
                          QStringLiteral("0"),
                          QStringLiteral("--data"),
                          m_data.path(),
                          QStringLiteral("--seed"),
                          QStringLiteral("demo"),
                          QStringLiteral("--client-secret"),
                          m_clientSecret,
                          QStringLiteral("--google-client-id"),
                          QString::fromLatin1(googleClientId)};
    arguments += m_extraArguments;
#ifdef Q_OS_LINUX
    // The server ends with the test even when the test dies without running a destructor (a crash,
    // a sanitizer report, a time-out's SIGKILL): the kernel kills it when its parent goes. A parent
    // already gone before the request took hold leaves a server no one would end.
    const pid_t parent = ::getpid();
    // The modifier runs in the child between fork and exec, where only async-signal-safe calls are
    // allowed. The parent's id is therefore taken beforehand and captured by value.
    m_process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
    });
#endif
    m_process->start(QStringLiteral(CORVANE_DEVSERVER_EXE), arguments);
    if (!m_process->waitForStarted(10000)) {
        *error = QStringLiteral("cannot start the devserver: ") + m_process->errorString();
        return false;
    }
    static const QRegularExpression line(QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)$"));
    QByteArray output;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // A complete line may already be buffered, and waiting for new data then could block for
        // nothing. Passing the remaining time keeps the 60 seconds a limit for the whole start,
        // however often output arrives; a server that exits early ends the loop as well.
        if (!m_process->canReadLine() && !m_process->waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (m_process->canReadLine()) {
            const QString text = QString::fromUtf8(m_process->readLine()).trimmed();
            output += text.toUtf8() + '\n';
            const auto match = line.match(text);
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return true;
            }
        }
    }
    *error = QStringLiteral("the devserver did not report its port; output: %1 %2")
                 .arg(QString::fromUtf8(output), QString::fromUtf8(m_process->readAllStandardError()));
    return false;
}

qint64 DevServerProcess::processId() const
{
    // 0 before start() has created the process.
    return m_process ? m_process->processId() : 0;
}

bool DevServerProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QUrl DevServerProcess::url(const QString &pathAndQuery) const
{
    // The path is inserted last, so a percent escape in it such as %2B is not taken for a
    // placeholder. It has to begin with a slash, since nothing is put between it and the port.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery));
}

// Blocks the caller but not the thread's events: the nested loop keeps serving timers and sockets,
// so client objects under test go on working meanwhile. It takes over the reply and schedules its
// deletion, so the caller must not use it again.
HttpResult DevServerProcess::wait(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and entering the loop
    // would then never return.
    if (!reply->isFinished())
        loop.exec();
    HttpResult result;
    // Without an HTTP answer, as when the connection is refused, the attribute is unset and the
    // status becomes 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.location = reply->rawHeader("Location");
    reply->deleteLater();
    return result;
}

HttpResult DevServerProcess::get(const QString &pathAndQuery)
{
    QNetworkRequest request(url(pathAndQuery));
    // The redirect itself is the result wanted here: googleAccessToken() reads the code from its
    // Location, and following it would lead to a port where this class does not listen.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return wait(m_network.get(request));
}

HttpResult DevServerProcess::post(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return wait(m_network.post(request, body));
}

HttpResult DevServerProcess::send(const QByteArray &verb, const QString &path, const QByteArray &body)
{
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    return wait(m_network.sendCustomRequest(request, verb, body));
}

HttpResult DevServerProcess::postForm(const QString &path, const QList<QPair<QString, QString>> &fields)
{
    QByteArrayList pairs;
    // Keys and values are encoded before joining, so a value such as "a&b=c" travels as
    // "a%26b%3Dc" and does not split into two fields.
    for (const auto &[key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return post(path, pairs.join('&'), "application/x-www-form-urlencoded");
}

// The endpoint goes into the path and the arguments into a JSON body. An absent input or auth
// leaves its key out altogether, which differs from passing a JSON null as input.
HttpResult DevServerProcess::call(const QString &endpoint, const std::optional<QJsonValue> &input,
                                  const std::optional<QString> &auth)
{
    QJsonObject body;
    if (input)
        body.insert(QStringLiteral("input"), *input);
    if (auth)
        body.insert(QStringLiteral("auth"), *auth);
    body.insert(QStringLiteral("method"), QStringLiteral("call"));
    return post('/' + endpoint, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpResult DevServerProcess::control(const QString &route, const QJsonObject &body)
{
    return post(QStringLiteral("/dev/") + route, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonValue DevServerProcess::controlGet(const QString &route)
{
    // A body that is not JSON gives Undefined, whose toArray() is empty, so loops over the result
    // simply do nothing.
    return get(QStringLiteral("/dev/") + route).json();
}

// Plays the authorization code flow with PKCE without a browser or listener: open the chooser,
// request the account's link, read the code from the redirect and trade it for a token. Returns an
// empty string when the account is not listed or a later step fails.
QString DevServerProcess::googleAccessToken(const QString &email)
{
    QByteArray verifier(64, Qt::Uninitialized);
    // The string holds 26 + 26 + 10 + 4 = 66 characters, the set PKCE allows in a verifier, so
    // bounded(66) picks an index from 0 to 65 and never the terminating zero.
    for (char &c : verifier)
        c = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~"[QRandomGenerator::global()->bounded(
            66)];
    // The S256 method wants the digest in URL-safe Base64 without padding, so the 32 bytes become
    // 43 characters.
    const QString challenge =
        QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The same value goes into the authorization request and the token request, as OAuth requires
    // the two to match.
    const QString redirect = QStringLiteral("http://127.0.0.1:45678/callback");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(googleClientId));
    query.addQueryItem(QStringLiteral("redirect_uri"), redirect);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("state"), QStringLiteral("state-42"));
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    const HttpResult page = get(QStringLiteral("/o/oauth2/v2/auth?") + query.toString(QUrl::FullyEncoded));

    // Follow the chooser's link for this account, as a person clicking it would.
    const QRegularExpression link(
        QStringLiteral("<a href=\"([^\"]+)\">[^<]*&lt;%1&gt;").arg(QRegularExpression::escape(email)));
    const auto match = link.match(QString::fromUtf8(page.body));
    if (!match.hasMatch())
        return {};
    // Undoes the HTML escaping of the attribute. get() then puts the server's address in front, so
    // the link has to be a path starting with a slash.
    const QString href = match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const HttpResult redirected = get(href);
    const QUrlQuery answer(QUrl(QString::fromUtf8(redirected.location)).query());
    // Also catches a missing Location, whose state is empty.
    if (answer.queryItemValue(QStringLiteral("state")) != QLatin1String("state-42"))
        return {};
    // The code is fully decoded because postForm() encodes it again. The verifier is sent in plain
    // form, so that the server can hash it and compare the result with the earlier challenge.
    const HttpResult token =
        postForm(QStringLiteral("/token"), {{"grant_type", "authorization_code"},
                                            {"code", answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)},
                                            {"redirect_uri", redirect},
                                            {"client_id", QString::fromLatin1(googleClientId)},
                                            {"code_verifier", QString::fromLatin1(verifier)}});
    return token.object().value(QStringLiteral("access_token")).toString();
}

// Trades a Google access token for the realm's own tokens, authenticating with the secret that
// start() gave the server. The answer is returned whole, so a refusal shows only as a missing
// access_token.
QJsonObject DevServerProcess::exchange(const QString &googleToken)
{
    return postForm(QStringLiteral("/auth/realms/orlenta-group/protocol/openid-connect/token"),
                    {{"client_id", "orlenta-group-mobile"},
                     {"client_secret", m_clientSecret},
                     {"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
                     {"subject_issuer", "google"},
                     {"subject_token_type", "urn:ietf:params:oauth:token-type:access_token"},
                     {"subject_token", googleToken}})
        .object();
}

// Has no error result of its own. A failed exchange leaves access and refresh empty and the login
// is still attempted; role is filled only when that call answers 200, so callers have to check the
// fields they need.
SignedIn DevServerProcess::signIn(const QString &email, const QString &serialNumber)
{
    const QJsonObject tokens = exchange(googleAccessToken(email));
    SignedIn s;
    s.access = tokens.value(QStringLiteral("access_token")).toString();
    s.refresh = tokens.value(QStringLiteral("refresh_token")).toString();
    const QJsonObject device{{"serialNumber", serialNumber},
                             {"udid", "test-udid"},
                             {"model", "Test Model"},
                             {"name", "TEST-PC"},
                             {"system", 2}};
    const QJsonObject input{{"access", s.access}, {"refresh", s.refresh}, {"deviceInfo", device}};
    const HttpResult login = call(QStringLiteral("authorization.login"), input, std::nullopt);
    if (login.status == 200)
        s.role = login.json();
    return s;
}

} // namespace corvane::test
