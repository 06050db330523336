/*
 * Turns the server's byte stream into whole messages and builds the masked frames the client
 * sends. Bytes given to the decoder's feed collect in a buffer; decodeOne takes one frame at a
 * time off it and either adds to the message in progress or hands ping, pong and close to control.
 * Control frames may arrive between two fragments, so they leave the message state alone. A broken
 * rule goes through fail, whose stored code makes later feeds return false. The encoding functions
 * at the end keep no state.
 */
#include "protocol/transport/web_socket_frames.h"

namespace corvane::protocol {

namespace {

constexpr qsizetype controlPayloadLimit = 125;

// Bit 3 marks the control range 0x8 to 0xF, which includes undefined opcodes such as 0xB, so
// decodeOne asks isKnown first.
bool isControl(quint8 opcode)
{
    return (opcode & 0x8) != 0;
}

bool isKnown(quint8 opcode)
{
    switch (WebSocketOpcode(opcode)) {
    case WebSocketOpcode::continuation:
    case WebSocketOpcode::text:
    case WebSocketOpcode::binary:
    case WebSocketOpcode::close:
    case WebSocketOpcode::ping:
    case WebSocketOpcode::pong:
        return true;
    }
    return false;
}

// The quint8 cast keeps a byte of 0x80 or more from being sign-extended over the higher bits.
// Bytes 03 E8 give 3 * 256 + 232 = 1000. At most eight bytes fit the result.
quint64 readBigEndian(const char *bytes, int count)
{
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

} // namespace

bool Utf8Validator::feed(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        // Inside a sequence, m_need counts the continuation bytes still due. It outlives the call,
        // so a character may be split between two feeds.
        if (m_need > 0) {
            if (b < m_low || b > m_high) {
                m_failed = true;
                return false;
            }
            // Only the byte after the lead can have a narrowed range: E0 80 fails because E0
            // raised m_low to A0. Later bytes get the full 80 to BF back.
            m_low = 0x80;
            m_high = 0xBF;
            --m_need;
            continue;
        }
        if (b < 0x80)
            continue;
        // The second byte's range excludes overlong forms (E0, F0), surrogates (ED) and code
        // points past U+10FFFF (F4).
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b == 0xE0) {
            m_need = 2;
            m_low = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            m_need = 2;
        } else if (b == 0xED) {
            m_need = 2;
            m_high = 0x9F;
        } else if (b == 0xF0) {
            m_need = 3;
            m_low = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            m_need = 3;
        } else if (b == 0xF4) {
            m_need = 3;
            m_high = 0x8F;
        } else {
            m_failed = true;
            return false;
        }
    }
    return true;
}

// 1005 yields false, so a frame that spells it out is refused and noCode in a message can only
// mean a close with an empty payload.
bool isValidWebSocketCloseCode(quint16 code)
{
    if (code >= 3000 && code <= 4999)
        return true;
    switch (code) {
    case 1000:
    case 1001:
    case 1002:
    case 1003:
    case 1007:
    case 1008:
    case 1009:
    case 1010:
    case 1011:
    case 1012:
    case 1013:
    case 1014:
        return true;
    default:
        return false;
    }
}

bool WebSocketFrameDecoder::feed(QByteArrayView bytes, QList<WebSocketMessage> &out)
{
    if (failed())
        return false;
    m_buffer.append(bytes);
    Step step = Step::done;
    // decodeOne only moves m_read forward; the consumed bytes are removed once after the loop, not
    // after each frame. Messages completed before a failing frame stay in `out`.
    while (step == Step::done && m_read < m_buffer.size())
        step = decodeOne(out);
    if (step == Step::failed) {
        m_buffer.clear();
        m_read = 0;
        return false;
    }
    // What remains is the start of an unfinished frame, which the next feed decodes again from its
    // first byte.
    m_buffer.remove(0, m_read);
    m_read = 0;
    return true;
}

// The code must not be 0, because failed() tests for a non-zero code.
WebSocketFrameDecoder::Step WebSocketFrameDecoder::fail(quint16 code, QString reason)
{
    m_failureCode = code;
    m_failureReason = std::move(reason);
    m_message.clear();
    return Step::failed;
}

WebSocketFrameDecoder::Step WebSocketFrameDecoder::decodeOne(QList<WebSocketMessage> &out)
{
    const qsizetype available = m_buffer.size() - m_read;
    if (available < 2)
        return Step::needMore;
    const char *head = m_buffer.constData() + m_read;
    const auto b0 = quint8(head[0]);
    const auto b1 = quint8(head[1]);
    const bool final = (b0 & 0x80) != 0;
    const quint8 opcode = b0 & 0x0F;
    const quint8 length7 = b1 & 0x7F;

    // Every rule that the first two bytes decide is checked before waiting for more.
    if ((b0 & 0x70) != 0)
        return fail(web_socket_close::protocolError, QStringLiteral("a reserved bit is set"));
    if ((b1 & 0x80) != 0)
        return fail(web_socket_close::protocolError, QStringLiteral("the server masked a frame"));
    if (!isKnown(opcode))
        return fail(web_socket_close::protocolError, QStringLiteral("unknown opcode %1").arg(opcode));
    if (isControl(opcode)) {
        if (!final)
            return fail(web_socket_close::protocolError, QStringLiteral("a fragmented control frame"));
        if (length7 > controlPayloadLimit)
            return fail(web_socket_close::protocolError, QStringLiteral("a control frame over 125 bytes"));
    } else if (opcode == quint8(WebSocketOpcode::continuation) && !m_inMessage) {
        return fail(web_socket_close::protocolError, QStringLiteral("a continuation without a message"));
    } else if (opcode != quint8(WebSocketOpcode::continuation) && m_inMessage) {
        return fail(web_socket_close::protocolError, QStringLiteral("a new message inside a fragmented one"));
    }

    // A 7-bit length of 126 or 127 announces a 16-bit or 64-bit length after it: 126 followed by
    // 01 00 means 256 bytes.
    const int extra = length7 == 126 ? 2 : length7 == 127 ? 8 : 0;
    if (available < 2 + extra)
        return Step::needMore;
    quint64 length = extra == 0 ? length7 : readBigEndian(head + 2, extra);
    if (extra == 8 && (length >> 63) != 0)
        return fail(web_socket_close::protocolError, QStringLiteral("a 64-bit length with its top bit set"));
    // The limit covers the whole message, not one frame: with 1,000,000 bytes held and the default
    // limit of 1,048,576, a fragment may add 48,576. Checking while the length is still unsigned
    // also keeps the conversion to qsizetype below in range. Control frames were already held to
    // 125 bytes.
    if (!isControl(opcode) && length > quint64(m_messageLimit - m_message.size()))
        return fail(web_socket_close::messageTooBig, QStringLiteral("a message over %1 bytes").arg(m_messageLimit));
    const qsizetype frameSize = 2 + extra + qsizetype(length);
    if (available < frameSize)
        return Step::needMore;
    // The view points into m_buffer, which stays untouched until feed trims it after the loop.
    QByteArrayView payload(head + 2 + extra, qsizetype(length));
    m_read += frameSize;

    if (isControl(opcode))
        return control(WebSocketOpcode(opcode), payload.toByteArray(), out);

    // A continuation skips this and keeps the kind and the validator state of the message's first
    // frame.
    if (opcode != quint8(WebSocketOpcode::continuation)) {
        m_inMessage = true;
        m_messageKind =
            opcode == quint8(WebSocketOpcode::text) ? WebSocketMessage::Kind::text : WebSocketMessage::Kind::binary;
        m_utf8.reset();
    }
    // Each fragment is checked as it arrives, so a bad byte fails without waiting for the final
    // frame.
    if (m_messageKind == WebSocketMessage::Kind::text && !m_utf8.feed(payload))
        return fail(web_socket_close::invalidPayload, QStringLiteral("a text message that is not UTF-8"));
    m_message.append(payload);
    if (final) {
        // A character may span fragments but not messages: C3 in one fragment and A9 in the next
        // pass, while a final frame ending on C3 fails here.
        if (m_messageKind == WebSocketMessage::Kind::text && !m_utf8.complete())
            return fail(web_socket_close::invalidPayload, QStringLiteral("a text message that is not UTF-8"));
        m_inMessage = false;
        // The exchange leaves m_message empty, so the next message starts its size count from
        // zero.
        out.push_back(WebSocketMessage{m_messageKind, std::exchange(m_message, {}), 0});
    }
    return Step::done;
}

WebSocketFrameDecoder::Step WebSocketFrameDecoder::control(WebSocketOpcode opcode, QByteArray payload,
                                                           QList<WebSocketMessage> &out)
{
    switch (opcode) {
    case WebSocketOpcode::ping:
        out.push_back(WebSocketMessage{WebSocketMessage::Kind::ping, std::move(payload), 0});
        break;
    case WebSocketOpcode::pong:
        out.push_back(WebSocketMessage{WebSocketMessage::Kind::pong, std::move(payload), 0});
        break;
    // This is the close case, since decodeOne passes only known control opcodes.
    default: {
        if (payload.isEmpty()) {
            out.push_back(WebSocketMessage{WebSocketMessage::Kind::close, {}, web_socket_close::noCode});
            break;
        }
        if (payload.size() == 1)
            return fail(web_socket_close::protocolError, QStringLiteral("a close frame of one byte"));
        const auto code = quint16(readBigEndian(payload.constData(), 2));
        if (!isValidWebSocketCloseCode(code))
            return fail(web_socket_close::protocolError, QStringLiteral("close code %1 is not allowed").arg(code));
        QByteArray reason = payload.mid(2);
        // A separate validator is needed because m_utf8 may be halfway through a fragmented text
        // message that this frame interrupts.
        Utf8Validator utf8;
        if (!utf8.feed(reason) || !utf8.complete())
            return fail(web_socket_close::invalidPayload, QStringLiteral("a close reason that is not UTF-8"));
        out.push_back(WebSocketMessage{WebSocketMessage::Kind::close, std::move(reason), code});
        break;
    }
    }
    return Step::done;
}

QByteArray encodeWebSocketFrame(WebSocketOpcode opcode, QByteArrayView payload, quint32 mask)
{
    QByteArray frame;
    const qsizetype size = payload.size();
    // 14 is the largest header: 2 bytes, an 8-byte length and the 4-byte mask.
    frame.reserve(14 + size);
    frame.append(char(0x80 | quint8(opcode)));
    // The shortest length form that fits is used; 300 bytes become 126, 01, 2C. The 0x80 in this
    // byte is the mask bit.
    if (size <= 125) {
        frame.append(char(0x80 | size));
    } else if (size <= 0xFFFF) {
        frame.append(char(0x80 | 126));
        frame.append(char(size >> 8));
        frame.append(char(size & 0xFF));
    } else {
        frame.append(char(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(char((quint64(size) >> shift) & 0xFF));
    }
    const char key[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
    frame.append(key, 4);
    const qsizetype start = frame.size();
    frame.append(payload);
    // The masking works on the copy inside the frame, so the caller's payload is unchanged.
    char *data = frame.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(data[i] ^ key[i % 4]);
    return frame;
}

QByteArray webSocketClosePayload(quint16 code, QByteArrayView reason)
{
    if (code == web_socket_close::noCode)
        return {};
    QByteArray payload;
    payload.append(char(code >> 8));
    payload.append(char(code & 0xFF));
    // A control frame carries at most 125 bytes; a reason is cut on a character boundary.
    qsizetype keep = std::min<qsizetype>(reason.size(), controlPayloadLimit - 2);
    // reason[keep] is the first byte left out. If it is a continuation byte, the cut would split a
    // character, so keep moves back to the lead byte: with a three-byte character at 122 to 124,
    // keep goes from 123 to 122. A reason that fits skips the loop.
    while (keep > 0 && keep < reason.size() && (quint8(reason[keep]) & 0xC0) == 0x80)
        --keep;
    payload.append(reason.first(keep));
    return payload;
}

} // namespace corvane::protocol
