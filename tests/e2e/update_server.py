#!/usr/bin/env python3
"""A stand-in for the maker's update server, of the early kind: it takes the one-line request and
answers with the bare update file, then closes. Serves one connection on a free loopback port.

Usage: update_server.py PORT_FILE REQUEST_FILE REPLY_FILE [REPLY_FILE...]
Writes the port it listens on to PORT_FILE and what the game sent to REQUEST_FILE. Several reply
files are sent as separate arrivals, 0.7 s apart."""
import os
import socket
import sys
import time

port_file, request_file = sys.argv[1:3]
replies = []
for name in sys.argv[3:]:
    with open(name, "rb") as f:
        replies.append(f.read())

server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(1)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)  # the reader never sees half a number

server.settimeout(60)
client, _ = server.accept()
client.settimeout(30)  # the game writes its line at once; the machine may be busy
request = b""
try:
    while len(request) < 22:
        chunk = client.recv(64)
        if not chunk:
            break
        request += chunk
except socket.timeout:
    pass
with open(request_file, "wb") as f:
    f.write(request)
for i, reply in enumerate(replies):
    if i > 0:
        time.sleep(0.7)
    client.sendall(reply)
client.close()
server.close()
