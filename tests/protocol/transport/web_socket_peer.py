#!/usr/bin/python3
"""The far end of one WebSocket test case, on a free loopback port.

Prints "port N" once it listens, then one line for everything the client sends that the case
watches ("pong <payload>", "close <code>", "text <payload>"), and exits after one connection.
Cases named "raw-*" are served by a plain socket server that writes frames no correct server
sends; the others by python3-websockets (Debian's), an implementation independent of ours.
"""
import asyncio
import base64
import hashlib
import os
import socket
import ssl
import struct
import sys
import time

import websockets

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def report(line):
    print(line, flush=True)


# ---- python3-websockets cases ----

async def library_case(ws, case):
    if case == "fragmented":
        await ws.send(["Hel", "lo ", "world"])
    elif case == "sizes":
        for size in (125, 126, 65535, 65536):
            await ws.send("x" * size)
    elif case == "over-limit":
        await ws.send("x" * (1024 * 1024 + 1))
        await asyncio.wait_for(ws.wait_closed(), 10)
        return
    elif case == "close-with-code":
        await ws.send("bye soon")
        await ws.close(4000, "maintenance")
        return
    elif case == "tls":
        await ws.send("hello over TLS")
    elif case == "wait-for-close":
        await ws.send("hi")
        await asyncio.wait_for(ws.wait_closed(), 10)
        return
    elif case == "idle":
        # Says nothing: the client's ping after its idle time is answered by the library.
        await asyncio.sleep(float(os.environ.get("PEER_IDLE_SECONDS", "3")))
        await ws.send("still here")
    await ws.close(1000)


async def library_main(case, certfile, keyfile):
    context = None
    if certfile:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certfile, keyfile)
    done = asyncio.get_running_loop().create_future()

    async def handler(ws, path=None):
        try:
            await library_case(ws, case)
        except websockets.ConnectionClosed:
            pass
        finally:
            await ws.wait_closed()
            if ws.close_code is not None:
                report("close %d" % ws.close_code)
            if not done.done():
                done.set_result(None)

    async with websockets.serve(handler, "127.0.0.1", 0, ssl=context, ping_interval=None,
                                max_size=None) as server:
        report("port %d" % server.sockets[0].getsockname()[1])
        try:
            await asyncio.wait_for(done, 60)
        except asyncio.TimeoutError:
            pass


# ---- raw cases: the server's side written byte by byte ----

def frame(opcode, payload=b"", fin=True, rsv=0, mask=None, length=None):
    head = bytes([(0x80 if fin else 0) | rsv | opcode])
    size = len(payload) if length is None else length
    mask_bit = 0x80 if mask else 0
    if size <= 125:
        head += bytes([mask_bit | size])
    elif size <= 0xFFFF:
        head += bytes([mask_bit | 126]) + struct.pack("!H", size)
    else:
        head += bytes([mask_bit | 127]) + struct.pack("!Q", size)
    if mask:
        head += mask
        payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    return head + payload


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_frame(conn):
    b0, b1 = read_exact(conn, 2)
    size = b1 & 0x7F
    if size == 126:
        size = struct.unpack("!H", read_exact(conn, 2))[0]
    elif size == 127:
        size = struct.unpack("!Q", read_exact(conn, 8))[0]
    mask = read_exact(conn, 4) if b1 & 0x80 else b"\0\0\0\0"
    if not b1 & 0x80:
        report("unmasked frame")
    payload = bytes(b ^ mask[i % 4] for i, b in enumerate(read_exact(conn, size)))
    return b0 & 0x0F, payload


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            raise EOFError
        data += chunk
    key = b""
    for line in data.split(b"\r\n"):
        if line.lower().startswith(b"sec-websocket-key:"):
            key = line.split(b":", 1)[1].strip()
    return data, key


def upgrade_answer(key, accept=None):
    if accept is None:
        accept = base64.b64encode(hashlib.sha1(key + GUID).digest())
    return (b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: WebSocket\r\nConnection: keep-alive, Upgrade\r\n"
            b"Sec-WebSocket-Accept: " + accept + b"\r\n\r\n")


def close_payload(code, reason=b""):
    return struct.pack("!H", code) + reason


# What each raw case writes after an accepted upgrade (None: the case writes the answer itself).
RAW_FRAMES = {
    "raw-ping-inside-fragments": [frame(0x1, b"Hel", fin=False), frame(0x9, b"p1"), frame(0x0, b"lo", fin=True)],
    "raw-invalid-utf8": [frame(0x1, b"ok\xc3\x28")],
    "raw-invalid-utf8-split": [frame(0x1, b"caf\xe2\x82", fin=False), frame(0x0, b"\x28", fin=True)],
    "raw-valid-utf8-split": [frame(0x1, b"caf\xc3", fin=False), frame(0x0, b"\xa9", fin=True)],
    "raw-masked": [frame(0x1, b"masked", mask=b"\x01\x02\x03\x04")],
    "raw-reserved-bit": [frame(0x1, b"rsv", rsv=0x40)],
    "raw-unknown-opcode": [frame(0x3, b"what")],
    "raw-long-control": [frame(0x9, b"p" * 126)],
    "raw-fragmented-control": [frame(0x9, b"p", fin=False)],
    "raw-lone-continuation": [frame(0x0, b"orphan")],
    "raw-start-inside-message": [frame(0x1, b"a", fin=False), frame(0x1, b"b")],
    "raw-top-bit-length": [b"\x81\x7f\x80\x00\x00\x00\x00\x00\x00\x01"],
    "raw-over-limit-header": [frame(0x1, b"", length=1024 * 1024 + 1)],
    "raw-one-byte-at-a-time": [frame(0x1, b"slow " * 40), frame(0x9, b"p2"), frame(0x1, b"done")],
    "raw-twenty-frames": [b"".join(frame(0x1, b"m%d" % i) for i in range(20))],
    "raw-unsolicited-pong": [frame(0xA, b"nobody asked"), frame(0x1, b"after pong")],
}

REFUSALS = {
    "raw-http-200": b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
    "raw-http-302": b"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n",
    "raw-http-401": b"HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n",
    "raw-no-upgrade-token": (b"HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n"
                             b"Sec-WebSocket-Accept: x\r\n\r\n"),
}


def raw_case(conn, case):
    request, key = read_request(conn)
    lines = request.split(b"\r\n")
    report("request " + lines[0].decode())
    for line in lines[1:]:
        if line.lower().startswith(b"host:"):
            report("host " + line.split(b":", 1)[1].strip().decode())
    if case in REFUSALS:
        conn.sendall(REFUSALS[case])
        time.sleep(0.5)
        return
    if case == "raw-wrong-accept":
        conn.sendall(upgrade_answer(key, accept=base64.b64encode(b"0" * 20)))
        time.sleep(0.5)
        return
    if case == "raw-endless-header":
        conn.sendall(b"HTTP/1.1 101 Switching Protocols\r\nX-Filler: ")
        try:
            for _ in range(64):
                conn.sendall(b"a" * 1024)
        except OSError:
            pass
        time.sleep(0.5)
        return
    if case == "raw-ignores-close":
        # Takes the client's close and never answers it nor ends the TCP connection.
        conn.sendall(upgrade_answer(key) + frame(0x1, b"hi"))
        conn.settimeout(10)
        try:
            while True:
                opcode, payload = read_frame(conn)
                if opcode == 0x8:
                    report("close %d" % struct.unpack("!H", payload[:2])[0])
        except (EOFError, OSError):
            report("eof")
        return
    if case == "raw-silent":
        conn.sendall(upgrade_answer(key))
        conn.settimeout(10)
        try:
            while True:
                opcode, payload = read_frame(conn)
                report({0x9: "ping", 0x8: "close"}.get(opcode, "frame"))
        except (EOFError, OSError):
            report("eof")
        return
    frames = b"".join(RAW_FRAMES[case])
    if case == "raw-one-byte-at-a-time":
        conn.sendall(upgrade_answer(key))
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for i in range(len(frames)):
            conn.sendall(frames[i:i + 1])
            time.sleep(0.002)
    else:
        # The first frames go out with the answer, in the same write.
        conn.sendall(upgrade_answer(key) + frames)
    if case in ("raw-ping-inside-fragments", "raw-one-byte-at-a-time", "raw-twenty-frames",
                "raw-unsolicited-pong", "raw-valid-utf8-split"):
        time.sleep(0.3)
        conn.sendall(frame(0x8, close_payload(1000)))
    conn.settimeout(5)
    try:
        while True:
            opcode, payload = read_frame(conn)
            if opcode == 0xA:
                report("pong " + payload.decode())
            elif opcode == 0x8:
                code = struct.unpack("!H", payload[:2])[0] if len(payload) >= 2 else 1005
                report("close %d" % code)
                break
            elif opcode == 0x1:
                report("text " + payload.decode())
    except (EOFError, OSError):
        report("eof")


def raw_main(case):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    server.settimeout(30)
    report("port %d" % server.getsockname()[1])
    conn, _ = server.accept()
    with conn:
        raw_case(conn, case)


def main():
    case = sys.argv[1]
    if case.startswith("raw-"):
        raw_main(case)
    else:
        certfile = sys.argv[2] if len(sys.argv) > 2 else None
        keyfile = sys.argv[3] if len(sys.argv) > 3 else None
        asyncio.run(library_main(case, certfile, keyfile))


if __name__ == "__main__":
    main()
