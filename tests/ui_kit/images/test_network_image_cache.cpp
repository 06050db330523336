// Profile pictures through the shared cache, served over HTTP by the development server: a page of
// pictures asked for at once, each by several rows, is fetched once per address and announced
// once each; an address that answers 404 is remembered as failed; an address that is not on a web
// server is never opened; a picture file larger than the limit is not taken in.
#include "support/dev_server_process.h"
#include "support/fake_http_server.h"

#include "ui_kit/images/network_image_cache.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

class TestNetworkImageCache : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
    }

    void aPageOfPicturesAtOnceArrivesOncePerAddress()
    {
        auto &cache = ui::NetworkImageCache::instance();
        cache.clear();
        const int before = cache.requestCount();
        constexpr int kPeople = 20;
        constexpr int kRowsEach = 3;
        QSet<QString> arrived;
        QObject listening;
        connect(&cache, &ui::NetworkImageCache::loaded, &listening, [&arrived](const QString &url) { arrived << url; });
        QList<QUrl> urls;
        // People with a small picture: ids above 4 that leave 0 or 3 divided by 4.
        for (int id = 7; urls.size() < kPeople; ++id) {
            if (id % 4 == 0 || id % 4 == 3)
                urls << m_server.url(QStringLiteral("/avatars/%1-mini.png").arg(id));
        }
        // Every row asks as it is painted, several times over.
        for (int row = 0; row < kRowsEach; ++row) {
            for (const QUrl &url : urls)
                QVERIFY(!cache.request(url));
        }
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), kPeople, 20000);
        for (const QUrl &url : urls) {
            QVERIFY(cache.request(url));
            QVERIFY(cache.cached(url).has_value());
            QVERIFY(!cache.cached(url)->isNull());
        }
        QCOMPARE(cache.requestCount() - before, kPeople);
    }

    void anAddressThatFailsIsNotAskedAgain()
    {
        auto &cache = ui::NetworkImageCache::instance();
        const QUrl missing = m_server.url(QStringLiteral("/avatars/removed/4-mini.png"));
        QVERIFY(!cache.request(missing));
        QTRY_VERIFY(cache.hasFailed(missing));
        const int before = cache.requestCount();
        QVERIFY(!cache.request(missing));
        QCOMPARE(cache.requestCount(), before);
    }

    // Addresses off the web are refused before anything is opened: a local file (read into memory
    // on the UI thread), a share (on Windows, a connection that hands over the user's credentials),
    // the program's own resources and inline data.
    void addressesOffTheWebAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("existingFile");
        QTest::newRow("local file") << QString() << true;
        QTest::newRow("share") << QStringLiteral("file://fileserver/share/a.png") << false;
        QTest::newRow("resource") << QStringLiteral("qrc:/corvane/images/placeholder.png") << false;
        QTest::newRow("inline data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=") << false;
        QTest::newRow("no host") << QStringLiteral("http:///avatars/7-mini.png") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.png") << false;
    }

    void addressesOffTheWebAreRefused()
    {
        QFETCH(QString, address);
        QFETCH(bool, existingFile);
        QTemporaryDir dir;
        if (existingFile) {
            const QString path = dir.filePath(QStringLiteral("avatar.png"));
            QImage picture(8, 8, QImage::Format_ARGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(path));
            address = QUrl::fromLocalFile(path).toString();
        }
        auto &cache = ui::NetworkImageCache::instance();
        const QUrl url(address);
        const int before = cache.requestCount();
        QVERIFY(!cache.request(url));
        QVERIFY(cache.hasFailed(url));
        QVERIFY(!cache.cached(url));
        QCOMPARE(cache.requestCount(), before);
        // Asked again (every repaint asks), it stays refused and unfetched.
        QVERIFY(!cache.request(url));
        QTest::qWait(50);
        QVERIFY(!cache.cached(url));
        QCOMPARE(cache.requestCount(), before);
    }

    // A picture file past the limit is not taken in, whatever the server sends; one just under it
    // is.
    void pictureSizeIsBounded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("small picture") << qint64(0) << true;
        QTest::newRow("at the limit") << ui::NetworkImageCache::maxBytes << true;
        QTest::newRow("just over the limit") << ui::NetworkImageCache::maxBytes + 1 << false;
        QTest::newRow("far over the limit") << 8 * ui::NetworkImageCache::maxBytes << false;
    }

    void pictureSizeIsBounded()
    {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        // Bytes after a PNG's end are ignored by the decoder, so the padded file still decodes.
        if (size > png.size())
            png.append(QByteArray(size - png.size(), '\0'));

        FakeHttpServer server;
        server.answer = {200, "image/png", png};
        auto &cache = ui::NetworkImageCache::instance();
        const QUrl url(server.baseUrl(QStringLiteral("/picture-%1.png").arg(size)));
        QSignalSpy loaded(&cache, &ui::NetworkImageCache::loaded);
        QVERIFY(!cache.request(url));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
        QCOMPARE(cache.cached(url).has_value(), accepted);
        QCOMPARE(cache.hasFailed(url), !accepted);
        if (accepted)
            QCOMPARE(cache.cached(url)->pixelColor(0, 0), QColor(Qt::red));
    }
};

QTEST_MAIN(TestNetworkImageCache)
#include "test_network_image_cache.moc"
