// The server's side of a WebSocket connection, fed in pieces whose sizes the input also chooses:
// the decoder never reads out of bounds, never keeps a message over its limit, hands over only
// valid UTF-8 text, and gives the same result however the bytes are split. The answer to the
// opening handshake is judged from the same bytes.
#include "protocol/transport/web_socket_frames.h"
#include "protocol/transport/web_socket_handshake.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

using namespace corvane::protocol;

namespace {

constexpr qsizetype limit = 4096;

struct Result
{
    QList<WebSocketMessage> messages;
    quint16 failure = 0;
};

Result decode(QByteArrayView bytes, const uint8_t *steps, size_t stepCount)
{
    WebSocketFrameDecoder decoder(limit);
    Result result;
    qsizetype at = 0;
    size_t step = 0;
    while (at < bytes.size()) {
        const qsizetype piece = stepCount ? 1 + steps[step++ % stepCount] % 64 : bytes.size();
        const qsizetype size = std::min(piece, bytes.size() - at);
        if (!decoder.feed(bytes.sliced(at, size), result.messages))
            break;
        at += size;
    }
    result.failure = decoder.failureCode();
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says how many of the following bytes choose the piece sizes.
    const size_t stepCount = std::min<size_t>(data[0] % 16, size - 1);
    const uint8_t *steps = data + 1;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1 + stepCount), qsizetype(size - 1 - stepCount));

    const Result whole = decode(bytes, nullptr, 0);
    const Result pieces = decode(bytes, steps, stepCount);
    if (whole.failure != pieces.failure || whole.messages != pieces.messages)
        std::abort();
    if (whole.failure != 0 && whole.failure != web_socket_close::protocolError &&
        whole.failure != web_socket_close::invalidPayload && whole.failure != web_socket_close::messageTooBig)
        std::abort();
    for (const WebSocketMessage &message : whole.messages) {
        if (message.payload.size() > limit)
            std::abort();
        if (message.kind == WebSocketMessage::Kind::text) {
            auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)QString(decoder(message.payload));
            if (decoder.hasError())
                std::abort();
        }
    }

    const auto answer = WebSocketHandshake::readAnswer(bytes, QByteArrayLiteral("dGhlIHNhbXBsZSBub25jZQ=="));
    if (answer.outcome == WebSocketHandshake::Answer::Outcome::accepted &&
        (answer.status != 101 || answer.headerSize > bytes.size()))
        std::abort();
    return 0;
}
