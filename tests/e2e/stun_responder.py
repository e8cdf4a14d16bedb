#!/usr/bin/env python3
"""A STUN responder for the router test (RFC 5389 Binding only): every Binding Request on UDP
ADDRESS:PORT is answered from the same socket with the sender's address and port, as MAPPED-ADDRESS
and XOR-MAPPED-ADDRESS, whatever change it asks for. The test's router (miniupnpd) asks STUN for its
outside address because that address, in a documentation range, counts as private to it; answering
every request tells it that nothing between it and this responder filters, so it maps ports."""
import socket
import struct
import sys

COOKIE = 0x2112A442


def answer(request, sender):
    if len(request) < 20:
        return None
    kind, _, cookie = struct.unpack("!HHI", request[:8])
    if kind != 0x0001:
        return None
    transaction = request[8:20]
    address = socket.inet_aton(sender[0])
    port = sender[1]
    mapped = struct.pack("!HHBBH", 0x0001, 8, 0, 1, port) + address
    xor_address = struct.pack("!I", struct.unpack("!I", address)[0] ^ COOKIE)
    xor_mapped = struct.pack("!HHBBH", 0x0020, 8, 0, 1, port ^ (COOKIE >> 16)) + xor_address
    body = mapped + xor_mapped
    return struct.pack("!HHI", 0x0101, len(body), cookie) + transaction + body


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind((sys.argv[1], int(sys.argv[2])))
    while True:
        request, sender = server.recvfrom(2048)
        reply = answer(request, sender)
        if reply:
            server.sendto(reply, sender)


if __name__ == "__main__":
    main()
