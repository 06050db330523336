// The writer behind every request body and pushed frame: separators in nested containers, keys kept
// in the order written, escapes that any JSON reader takes back, and numbers that survive the trip.
#include "protocol/json/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace corvane::protocol;

using Writing = std::function<void(JsonWriter &)>;
// Test table columns are stored as QVariant, which can hold this function type only once it is
// declared as a metatype.
Q_DECLARE_METATYPE(Writing)

class TestJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a function that drives the writer with the exact bytes it must leave, so key
    // order, separators and the absence of spaces all count.
    void writesCompactText_data()
    {
        QTest::addColumn<Writing>("writing");
        QTest::addColumn<QByteArray>("expected");

        // Key order is the caller's. A QJsonObject would sort the keys and put alpha first.
        QTest::newRow("keys in the order written") << Writing([](JsonWriter &w) {
            w.beginObject();
            w.key(QLatin1String("zeta"));
            w.writeInt(1);
            w.key(QStringLiteral("alpha"));
            w.writeInt(2);
            w.endObject();
        }) << QByteArray("{\"zeta\":1,\"alpha\":2}");
        // A comma goes before each value except the first of its container, and none between a key
        // and its value. Closing an inner container must bring back the outer one's state: after
        // {} the next array needs a comma, though nothing was written inside the braces.
        QTest::newRow("nested and empty containers") << Writing([](JsonWriter &w) {
            w.beginArray();
            w.beginObject();
            w.endObject();
            w.beginArray();
            w.endArray();
            w.beginObject();
            w.key(QLatin1String("a"));
            w.beginArray();
            w.writeBool(true);
            w.writeNull();
            w.endArray();
            w.key(QLatin1String("b"));
            w.writeBool(false);
            w.endObject();
            w.endArray();
        }) << QByteArray("[{},[],{\"a\":[true,null],\"b\":false}]");
        // Raw text is copied as it is but still counts as an element, so it gets its comma: 1,
        // then the object, then 3.
        QTest::newRow("raw values take their place in the list") << Writing([](JsonWriter &w) {
            w.beginArray();
            w.writeInt(1);
            w.writeRaw("{\"x\":2}");
            w.writeRaw("3");
            w.endArray();
        }) << QByteArray("[1,{\"x\":2},3]");
        QTest::newRow("a raw value after a key") << Writing([](JsonWriter &w) {
            w.beginObject();
            w.key(QLatin1String("a"));
            w.writeRaw("[]");
            w.key(QLatin1String("b"));
            w.writeRaw("{}");
            w.endObject();
        }) << QByteArray("{\"a\":[],\"b\":{}}");
        // Both values lie far beyond 2^53, where a double no longer holds every integer, so they
        // must not pass through one on the way to text.
        QTest::newRow("64-bit integers at both ends") << Writing([](JsonWriter &w) {
            w.beginArray();
            w.writeInt(std::numeric_limits<qint64>::min());
            w.writeInt(std::numeric_limits<qint64>::max());
            w.endArray();
        }) << QByteArray("[-9223372036854775808,9223372036854775807]");
        // 1.0 keeps its fraction so that a reader can tell it from an integer. 1e+21 needs none,
        // as the exponent already marks it as floating.
        QTest::newRow("whole doubles stay floating") << Writing([](JsonWriter &w) {
            w.beginArray();
            w.writeDouble(1.0);
            w.writeDouble(-250.0);
            w.writeDouble(1e21);
            w.endArray();
        }) << QByteArray("[1.0,-250.0,1e+21]");
        // JSON has no notation for these values. Writing null keeps the text valid and the list at
        // its full length.
        QTest::newRow("no infinities or NaN") << Writing([](JsonWriter &w) {
            w.beginArray();
            w.writeDouble(std::numeric_limits<double>::infinity());
            w.writeDouble(-std::numeric_limits<double>::infinity());
            w.writeDouble(std::nan(""));
            w.endArray();
        }) << QByteArray("[null,null,null]");
        QTest::newRow("escapes") << Writing([](JsonWriter &w) {
            w.writeString(QStringLiteral("\"q\" \\ \b\f\n\r\t \x01\x1f"));
        }) << QByteArray("\"\\\"q\\\" \\\\ \\b\\f\\n\\r\\t \\u0001\\u001f\"");
        // Only what JSON requires is escaped: the quote in the key is, while letters outside ASCII
        // go out as plain UTF-8.
        QTest::newRow("keys are escaped too") << Writing([](JsonWriter &w) {
            w.beginObject();
            w.key(QStringLiteral("a\"b"));
            w.writeString(u"ż€😀");
            w.endObject();
        }) << QByteArray("{\"a\\\"b\":\"") + QStringLiteral("ż€😀").toUtf8() + QByteArray("\"}");
    }

    void writesCompactText()
    {
        QFETCH(Writing, writing);
        QFETCH(QByteArray, expected);
        JsonWriter writer;
        writing(writer);
        QCOMPARE(writer.data(), expected);
        // What we write, a standard reader reads.
        QJsonParseError error{};
        // The brackets are needed because QJsonDocument takes only an array or an object at the
        // top, and the escapes row writes a bare string.
        QJsonDocument::fromJson(QByteArray("[") + writer.data() + "]", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    // Every character a reader may see comes back exactly, controls included.
    void stringsSurviveAStandardReader()
    {
        QString all;
        // Covers the whole ASCII range, from the null character to 0x7F, with the quote and the
        // backslash among them.
        for (char16_t c = 0; c < 0x80; ++c)
            all += QChar(c);
        // Adds characters of two, three and four UTF-8 bytes; the last one is a surrogate pair in
        // a QString and must not be split.
        all += QStringLiteral("ąę中\u2028\U0001F600");
        JsonWriter writer;
        writer.beginArray();
        writer.writeString(all);
        writer.endArray();
        const QJsonDocument read = QJsonDocument::fromJson(writer.data());
        QVERIFY(read.isArray());
        QCOMPARE(read.array().at(0).toString(), all);
    }

    void doublesSurviveAStandardReader_data()
    {
        QTest::addColumn<double>("value");
        // As a double this sum is 0.30000000000000004, which takes 17 significant digits to write
        // out.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
        QTest::newRow("one third") << 1.0 / 3.0;
        // The smallest positive double; with the largest in the next row it marks both ends of the
        // range.
        QTest::newRow("tiny") << 5e-324;
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("negative fraction") << -123.456;
    }

    void doublesSurviveAStandardReader()
    {
        QFETCH(double, value);
        JsonWriter writer;
        writer.beginArray();
        writer.writeDouble(value);
        writer.endArray();
        const QJsonDocument read = QJsonDocument::fromJson(writer.data());
        // A number the reader cannot parse leaves the document without an array, so the written
        // text is shown in the failure message.
        QVERIFY2(read.isArray(), writer.data().constData());
        QCOMPARE(read.array().at(0).toDouble(), value);
    }
};

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "test_json_writer.moc"
