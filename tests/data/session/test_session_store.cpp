/*
 * Checks when a token pair is due for renewal, how tokens are decoded, and how the preferences
 * store seals, reads back and clears a session. The storage tests write through one provider,
 * inspect or alter the INI file directly, and often open a second provider over the same path to
 * play the next program start. Protections that wait or fail on demand stand in for a slow,
 * damaged or locked key store. A provider is initialized before it is used, and direct edits sit
 * in a block of their own so that they are on disk before the next provider opens the file.
 */
#include "core/async/sync_await.h"
#include "core/errors/format_error.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/preferences/user_json.h"
#include "data/session/session_life_time_helper.h"
#include "data/session/token_payload.h"
#include "platform/data_protection.h"
#include "platform/platform_error.h"
#include "support/reversible_protection.h"
#include "support/test_tokens.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {
// The members build on each other in this order: the path needs the directory and the provider
// needs the path. Reordering them would use a member before it is constructed.
struct Store
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("prefs.ini"));
    SharedPreferencesProvider prefs{std::make_shared<ReversibleProtection>(), path};
    Store() { syncAwait(prefs.initialize()); }
    // Reads the file itself, past the provider, to see what is really on disk. A file that does
    // not open gives an empty array, which looks the same as one without the searched text.
    QByteArray raw() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Seals like ReversibleProtection, after a short wait (a key store being asked).
class SlowProtection : public ReversibleProtection
{
public:
    // The wait hands control back to the caller while the sealing is still under way, which is the
    // gap clearWinsOverASealingInFlight needs. The plain bytes are taken by value, so they outlive
    // that suspension.
    QCoro::Task<QByteArray> protect(QByteArray plain) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        co_return co_await ReversibleProtection::protect(plain);
    }
};

// Opens like ReversibleProtection, or fails the way it is told: a damaged value, or a key store
// that cannot be asked now.
class ScriptedProtection : public ReversibleProtection
{
public:
    enum class Opening { works, damaged, keyStoreUnavailable };
    // Works unless a test says otherwise, so a newly made protection opens what
    // ReversibleProtection sealed; sealing itself is inherited unchanged.
    Opening opening = Opening::works;

    // The type of the exception carries the difference: the store removes the value after one and
    // keeps it after the other.
    QCoro::Task<QByteArray> unprotect(QByteArray sealed) override
    {
        if (opening == Opening::damaged)
            throw platform::PlatformError(QStringLiteral("the value does not open"));
        if (opening == Opening::keyStoreUnavailable)
            throw platform::KeyStoreUnavailable(QStringLiteral("the keyring is locked"));
        co_return co_await ReversibleProtection::unprotect(sealed);
    }
};

// Some fields, such as the patronymic, are left unset on purpose: the JSON test checks how they
// are written.
domain::User sampleUser()
{
    domain::User u;
    u.id = 7;
    u.hrmId = 700;
    u.firstName = QStringLiteral("Ana");
    u.lastName = QStringLiteral("Ríos");
    u.email = QStringLiteral("ana@corvane.test");
    u.jobTitle = QStringLiteral("Engineer");
    return u;
}
} // namespace

class TestSessionStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The limit is 30 % of the lifetime, and renewal is due strictly below it: 90 of 300 s is
    // exactly 30 % and not due, 89 s is. The 3600 s rows show that it is a share and not a fixed
    // number of seconds, with the step between 1080 and 1079.
    void shouldRefresh_data()
    {
        QTest::addColumn<qint64>("lifetime");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<bool>("due");
        QTest::newRow("300 s, 90 left") << qint64(300) << qint64(90) << false;
        QTest::newRow("300 s, 89 left") << qint64(300) << qint64(89) << true;
        QTest::newRow("3600 s, 1080 left") << qint64(3600) << qint64(1080) << false;
        QTest::newRow("3600 s, 1079 left") << qint64(3600) << qint64(1079) << true;
        QTest::newRow("expired") << qint64(300) << qint64(-5) << true;
        QTest::newRow("fresh") << qint64(300) << qint64(299) << false;
    }

    void shouldRefresh()
    {
        QFETCH(qint64, lifetime);
        QFETCH(qint64, remaining);
        QFETCH(bool, due);
        // One fixed instant serves both the tokens and the helper. With the system clock, a second
        // passing between the two would tip the boundary rows.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        // The second argument is the token's age and the third what is left. For the expired row
        // that is 300 - (-5) = 305 s old and -5 s left, still a lifetime of 300 s.
        const KeycloakSession session{makeTimedToken(now, lifetime - remaining, remaining),
                                      makeTimedToken(now, 0, 7200)};
        const SessionLifeTimeHelper helper(session, now);
        QCOMPARE(helper.shouldRefresh(), due);
        // In spite of its name this is the whole lifetime, not the time left: 300000 for each 300
        // s row, the expired one included.
        QCOMPARE(helper.tokenExpirationTimeMs(), lifetime * 1000);
        QVERIFY(helper.canRefresh());
    }

    void expiredRefreshTokenCannotRefresh()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The refresh token ran out one second ago while the access token has 290 of its 300 s
        // left, so the two answers are shown to be independent.
        const SessionLifeTimeHelper helper(KeycloakSession{makeTimedToken(now, 10, 290), makeTimedToken(now, 3600, -1)},
                                           now);
        QVERIFY(!helper.canRefresh());
        QVERIFY(!helper.shouldRefresh());
    }

    void tokenDecoding_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("error"); // empty: decodes
        const QJsonObject claims{{QStringLiteral("exp"), 2'000'000'000.0}, {QStringLiteral("iat"), 1'999'999'000.0}};
        // JSON web tokens normally leave out the base64 padding; both forms must decode.
        QTest::newRow("unpadded") << makeToken(claims, false) << QString();
        QTest::newRow("padded") << makeToken(claims, true) << QString();
        // A wrong number of parts is reported as a bad token; with three parts, a fault in the
        // middle one is reported as a bad payload.
        QTest::newRow("two parts") << QStringLiteral("a.b") << QStringLiteral("Invalid token");
        QTest::newRow("four parts") << QStringLiteral("a.b.c.d") << QStringLiteral("Invalid token");
        QTest::newRow("not base64") << QStringLiteral("a.@@@.c") << QStringLiteral("Invalid payload");
        QTest::newRow("not json") << QStringLiteral("a.") + QString::fromLatin1(QByteArray("nope").toBase64()) +
                                         QStringLiteral(".c")
                                  << QStringLiteral("Invalid payload");
        // Valid JSON, yet refused: claims are looked up by name, so the payload has to be an
        // object.
        QTest::newRow("json array") << QStringLiteral("a.") + QString::fromLatin1(QByteArray("[1]").toBase64()) +
                                           QStringLiteral(".c")
                                    << QStringLiteral("Invalid payload");
        // The empty middle part still counts, which makes this three parts and a payload error.
        QTest::newRow("empty payload") << QStringLiteral("a..c") << QStringLiteral("Invalid payload");
    }

    void tokenDecoding()
    {
        QFETCH(QString, token);
        QFETCH(QString, error);
        // Both directions are covered: a broken token that decodes fails the QVERIFY2, and a good
        // one that throws fails the comparison with the empty error text.
        try {
            const QJsonObject payload = decodeTokenPayload(token);
            QVERIFY2(error.isEmpty(), "decoded a broken token");
            QCOMPARE(tokenTimeClaim(payload, QStringLiteral("exp")).toSecsSinceEpoch(), 2'000'000'000);
        } catch (const FormatError &e) {
            QCOMPARE(e.text(), error);
        }
    }

    void missingClaimIsAFormatError()
    {
        // Neither token has an iat claim. The access token's lifetime cannot be worked out without
        // it, so the constructor already throws, before any question is asked.
        const KeycloakSession s{makeToken(QJsonObject{{QStringLiteral("exp"), 1.0}}),
                                makeToken(QJsonObject{{QStringLiteral("exp"), 1.0}})};
        QVERIFY_THROWS_EXCEPTION(FormatError, SessionLifeTimeHelper{s});
    }

    void storedSessionNeverHoldsTokensInClear()
    {
        Store store;
        // The endings AAAA and RRRR are markers to search the raw file for. Reading the session
        // back afterwards shows that it was stored and not just dropped.
        const KeycloakSession session{QStringLiteral("access.token.AAAA"), QStringLiteral("refresh.token.RRRR")};
        syncAwait(store.prefs.setSession(session));
        QVERIFY(!store.raw().contains("AAAA"));
        QVERIFY(!store.raw().contains("RRRR"));
        QCOMPARE(syncAwait(store.prefs.getSession()), std::optional<KeycloakSession>(session));
    }

    void legacyPlainSessionIsReadAndSealedOnNextWrite()
    {
        Store store;
        {
            // The session is written as plain JSON, bypassing the provider. QSettings saves when
            // it is destroyed at the end of the block, before the next provider opens the file.
            QSettings raw(store.path, QSettings::IniFormat);
            raw.setValue(QStringLiteral("session"),
                         QStringLiteral("{\"access_token\":\"old.a.AAAA\",\"refresh_token\":\"old.r.RRRR\"}"));
        }
        SharedPreferencesProvider reopened(std::make_shared<ReversibleProtection>(), store.path);
        syncAwait(reopened.initialize());
        const auto legacy = syncAwait(reopened.getSession());
        QVERIFY(legacy);
        QCOMPARE(legacy->accessToken, QStringLiteral("old.a.AAAA"));
        // Reading alone is not what seals the old value; writing the same session back replaces
        // the plain text.
        syncAwait(reopened.setSession(*legacy));
        QVERIFY(!store.raw().contains("AAAA"));
        QCOMPARE(syncAwait(reopened.getSession()), legacy);
    }

    void unreadableSessionReadsAsNoneAndIsRemoved()
    {
        Store store;
        // The role is stored first to show that removing a bad session leaves the other entries
        // alone.
        syncAwait(store.prefs.setUserRole(domain::UserRole::admin));
        {
            QSettings raw(store.path, QSettings::IniFormat);
            // This is a JSON object like the older plain form, but the access token is a number
            // and the refresh token is missing.
            raw.setValue(QStringLiteral("session"), QStringLiteral("{\"access_token\":5}"));
        }
        SharedPreferencesProvider reopened(std::make_shared<ReversibleProtection>(), store.path);
        syncAwait(reopened.initialize());
        QCOMPARE(syncAwait(reopened.getSession()), std::optional<KeycloakSession>());
        QVERIFY(!store.raw().contains("access_token"));
        QCOMPARE(reopened.getUserRole(), std::optional<domain::UserRole>(domain::UserRole::admin));
    }

    // A value that cannot be opened is gone for good and goes; one whose key store cannot be asked
    // now (a locked or silent keyring at start) is kept, and a later start opens it.
    void unopenableSessionIsRemovedOnlyWhenDamaged_data()
    {
        // The enum travels as an int, a type the test table already knows, and is turned back
        // before use.
        QTest::addColumn<int>("opening");
        QTest::addColumn<bool>("kept");
        QTest::newRow("damaged") << int(ScriptedProtection::Opening::damaged) << false;
        QTest::newRow("key store not available now") << int(ScriptedProtection::Opening::keyStoreUnavailable) << true;
    }

    void unopenableSessionIsRemovedOnlyWhenDamaged()
    {
        QFETCH(int, opening);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        const KeycloakSession session{QStringLiteral("a.b.c"), QStringLiteral("r.s.t")};
        {
            SharedPreferencesProvider first(std::make_shared<ReversibleProtection>(), path);
            syncAwait(first.initialize());
            syncAwait(first.setSession(session));
            // The flag is set so that the failing start can show it survives in both cases, even
            // when the session value is removed.
            syncAwait(first.setAuthorized());
        }
        auto failing = std::make_shared<ScriptedProtection>();
        failing->opening = ScriptedProtection::Opening(opening);
        {
            SharedPreferencesProvider start(failing, path);
            syncAwait(start.initialize());
            // The caller sees no session in either case; only the file tells a kept value from a
            // removed one.
            QCOMPARE(syncAwait(start.getSession()), std::optional<KeycloakSession>());
            QCOMPARE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("session")), kept);
            QVERIFY(start.isAuthorized());
        }
        // This protection opens normally, so the result depends only on what the failing start
        // left behind: the session if it was kept, nothing if it was damaged.
        SharedPreferencesProvider later(std::make_shared<ScriptedProtection>(), path);
        syncAwait(later.initialize());
        QCOMPARE(syncAwait(later.getSession()), kept ? std::optional(session) : std::nullopt);
    }

    // A store file that cannot be parsed is moved aside with its content, and a new one works.
    void unparsableStoreIsSetAsideAndRecreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        // The section header is never closed and control bytes follow. The role in it is admin
        // while the test then stores user, so the value read back cannot come from the old file.
        const QByteArray damaged("[General\nuserRole=admin\n\x01\x02[[[\n");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        SharedPreferencesProvider prefs(std::make_shared<ReversibleProtection>(), path);
        syncAwait(prefs.initialize());
        syncAwait(prefs.setUserRole(domain::UserRole::user));
        QCOMPARE(prefs.getUserRole(), std::optional<domain::UserRole>(domain::UserRole::user));

        // The name ends in a part that varies, hence the pattern; exactly one copy may exist.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("prefs.ini.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    }

    // A sealing that finishes after the session was cleared must not bring it back.
    void clearWinsOverASealingInFlight()
    {
        QTemporaryDir dir;
        auto slow = std::make_shared<SlowProtection>();
        SharedPreferencesProvider prefs(slow, dir.filePath(QStringLiteral("prefs.ini")));
        syncAwait(prefs.initialize());
        // A QCoro task starts running when it is called, so this gets as far as the wait inside
        // the sealing and returns unfinished. The clear on the next line then completes while that
        // wait is still running.
        QCoro::Task<> writing = prefs.setSession(KeycloakSession{QStringLiteral("a.b.c"), QStringLiteral("r.s.t")});
        syncAwait(prefs.clearSessionInfo());
        // The late write has to finish before the check; otherwise the store would look empty only
        // because nothing had been written yet.
        syncAwait(std::move(writing));
        QCOMPARE(syncAwait(prefs.getSession()), std::optional<KeycloakSession>());
    }

    void clearSessionInfoKeepsTheRole()
    {
        Store store;
        syncAwait(store.prefs.setSession(KeycloakSession{QStringLiteral("a"), QStringLiteral("r")}));
        syncAwait(store.prefs.setUser(sampleUser()));
        syncAwait(store.prefs.setUserRole(domain::UserRole::admin));
        syncAwait(store.prefs.setAuthorized());
        // Both answers are shown to be true first, so that the false ones below are the effect of
        // the clear.
        QVERIFY(store.prefs.isAuthorized());
        QVERIFY(store.prefs.isAllSetForLogin());

        syncAwait(store.prefs.clearSessionInfo());
        QVERIFY(!syncAwait(store.prefs.getSession()));
        QVERIFY(!store.prefs.getUser());
        QVERIFY(!store.prefs.isAuthorized());
        QVERIFY(!store.prefs.isAllSetForLogin());
        QCOMPARE(store.prefs.getUserRole(), std::optional<domain::UserRole>(domain::UserRole::admin));
    }

    // Names match exactly, case included, and anything else gives the role none instead of an
    // error.
    void roleNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("role");
        QTest::newRow("admin") << QStringLiteral("admin") << int(domain::UserRole::admin);
        QTest::newRow("user") << QStringLiteral("user") << int(domain::UserRole::user);
        QTest::newRow("unknown") << QStringLiteral("superuser") << int(domain::UserRole::none);
        QTest::newRow("case matters") << QStringLiteral("Admin") << int(domain::UserRole::none);
    }

    void roleNames()
    {
        QFETCH(QString, stored);
        QFETCH(int, role);
        QCOMPARE(int(domain::userRoleFromName(stored)), role);
    }

    void userJsonRoundTripsWithNulls()
    {
        const domain::User user = sampleUser();
        const QJsonObject json = userToJson(user);
        // A missing key would read as undefined, which is not null, so this requires the unset
        // field to be written out as an explicit null. The key count below checks the same for the
        // whole object.
        QVERIFY(json.value(QStringLiteral("patronymic")).isNull());
        QCOMPARE(json.keys().size(), 14);
        QCOMPARE(userFromJson(json), user);
        QCOMPARE(user.fullName(), QStringLiteral("Ana Ríos"));
        QJsonObject broken = json;
        // A null is accepted for an optional field, but a required key that is absent is an error.
        broken.remove(QStringLiteral("email"));
        QVERIFY_THROWS_EXCEPTION(FormatError, userFromJson(broken));
    }
};

// The core application started here supplies the event loop that the 50 ms wait in SlowProtection
// needs.
QTEST_GUILESS_MAIN(TestSessionStore)
#include "test_session_store.moc"
