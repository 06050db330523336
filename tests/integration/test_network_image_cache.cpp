// Profile pictures through the shared cache, served over HTTP by the development server: a page of
// pictures asked for at once, each by several rows, is fetched once per address and announced
// once each; an address that answers 404 is remembered as failed; a local picture is there at once.
#include "dev_server_process.h"

#include "ui_kit/images/network_image_cache.h"

#include <QImage>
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

    // A local picture is read at once: the first request already answers with it, so a widget
    // that only starts listening after asking does not miss its arrival.
    void aLocalPictureIsThereAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("avatar.png"));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
        auto &cache = ui::NetworkImageCache::instance();
        const QUrl url = QUrl::fromLocalFile(path);
        QVERIFY(cache.request(url));
        QCOMPARE(cache.cached(url)->pixelColor(0, 0), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestNetworkImageCache)
#include "test_network_image_cache.moc"
