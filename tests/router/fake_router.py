#!/usr/bin/env python3
"""A hostile or careless home router for run_router_tests.py, started in its
router namespace in place of miniupnpd.

    fake_router.py --address 192.168.77.1 --wan 11.0.3.1 --mode MODE

    endless-description  answers the UPnP search, then sends a description
                         that never ends
    endless-soap         a proper gateway description, then SOAP replies
                         (chunked) that never end
    natpmp-mismatched    NAT-PMP only: before each right reply, datagrams
                         that do not answer the request (another opcode, two
                         bytes, another version, another port)

Prints "ready" once listening, then one line for each thing worth checking
("natpmp address", "natpmp map <lifetime>", "cut off <what> after <n> bytes").
Ends when killed, or after a minute whatever happens.
"""
import argparse
import socket
import socketserver
import struct
import sys
import threading
import time

SSDP_GROUP = "239.255.255.250"
SSDP_PORT = 1900
HTTP_PORT = 5000
NATPMP_PORT = 5351
LIFE = 60
BLOCK = 64 * 1024
GATEWAY = "urn:schemas-upnp-org:device:InternetGatewayDevice:1"

DESCRIPTION = """<?xml version="1.0"?>
<root xmlns="urn:schemas-upnp-org:device-1-0">
<specVersion><major>1</major><minor>0</minor></specVersion>
<device>
<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>
<friendlyName>Fake gateway</friendlyName>
<UDN>uuid:5c0e5f1e-0000-4000-8000-000000000001</UDN>
<deviceList><device>
<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>
<serviceList><service>
<serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>
<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId>
<controlURL>/ctl/CmnIfCfg</controlURL><eventSubURL>/evt/CmnIfCfg</eventSubURL>
<SCPDURL>/WANCfg.xml</SCPDURL>
</service></serviceList>
<deviceList><device>
<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>
<serviceList><service>
<serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>
<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId>
<controlURL>/ctl/IPConn</controlURL><eventSubURL>/evt/IPConn</eventSubURL>
<SCPDURL>/WANIPCn.xml</SCPDURL>
</service></serviceList>
</device></deviceList>
</device></deviceList>
</device>
</root>
"""


def say(line):
    print(line, flush=True)


def serve_ssdp(address):
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    udp.bind(("", SSDP_PORT))
    udp.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                   socket.inet_aton(SSDP_GROUP) + socket.inet_aton(address))
    answer = ("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\nST: %s\r\n"
              "USN: uuid:5c0e5f1e-0000-4000-8000-000000000001::%s\r\nEXT:\r\n"
              "SERVER: Linux UPnP/1.1 Fake/1\r\nLOCATION: http://%s:%d/rootDesc.xml\r\n\r\n"
              % (GATEWAY, GATEWAY, address, HTTP_PORT)).encode()

    def loop():
        while True:
            data, sender = udp.recvfrom(2048)
            if data.startswith(b"M-SEARCH"):
                udp.sendto(answer, sender)

    threading.Thread(target=loop, daemon=True).start()


class Handler(socketserver.StreamRequestHandler):
    mode = None

    def handle(self):
        head = b""
        while b"\r\n\r\n" not in head:
            more = self.request.recv(4096)
            if not more:
                return
            head += more
        if head.startswith(b"GET"):
            self.describe()
        elif head.startswith(b"POST"):
            self.answer_soap(head)

    def describe(self):
        start = b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n"
        if self.mode != "endless-description":
            body = DESCRIPTION.encode()
            self.request.sendall(start.replace(b"\r\n\r\n", b"\r\nContent-Length: %d\r\n\r\n"
                                               % len(body)) + body)
            return
        opening = b'<?xml version="1.0"?>\n<root xmlns="urn:schemas-upnp-org:device-1-0"><device>'
        self.endless("description", start + opening, b"<friendlyName>x</friendlyName>" * 2000)

    def answer_soap(self, head):
        start = (b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n"
                 b"Connection: close\r\n\r\n")
        action = head.split(b"#", 1)[-1].split(b'"', 1)[0].decode(errors="replace")
        body = b"<NewExternalIPAddress>11.0.3.1</NewExternalIPAddress>" * 1000
        self.endless("soap " + action, start, b"%x\r\n%s\r\n" % (len(body), body))

    def endless(self, what, start, block):
        sent = 0
        try:
            self.request.sendall(start)
            ends = time.monotonic() + LIFE
            while time.monotonic() < ends:
                self.request.sendall(block)
                sent += len(block)
        except OSError:
            say("cut off %s after %d bytes" % (what, sent))


def serve_http(address, mode):
    Handler.mode = mode
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    socketserver.ThreadingTCPServer.daemon_threads = True
    server = socketserver.ThreadingTCPServer((address, HTTP_PORT), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()


def natpmp_header(opcode, result=0, version=0):
    return struct.pack("!BBHI", version, opcode, result, int(time.monotonic()) & 0xffffffff)


def serve_natpmp(address, wan):
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind((address, NATPMP_PORT))
    outside = socket.inet_aton(wan)

    def loop():
        while True:
            request, sender = udp.recvfrom(64)
            if len(request) == 2 and request[1] == 0:
                say("natpmp address")
                replies = [
                    natpmp_header(130) + struct.pack("!HHI", 2003, 2003, 3600),
                    bytes([0, 128]),
                    natpmp_header(128, version=1) + outside,
                    natpmp_header(128) + outside,
                ]
            elif len(request) == 12 and request[1] == 2:
                inside, _, lifetime = struct.unpack("!HHI", request[4:12])
                say("natpmp map %d" % lifetime)
                granted = struct.pack("!HHI", inside, inside, lifetime)
                replies = [
                    natpmp_header(128) + outside,
                    bytes([0, 130]),
                    natpmp_header(130, version=1) + granted,
                    natpmp_header(129) + struct.pack("!HHI", inside, inside + 1, lifetime),
                    natpmp_header(130) + struct.pack("!HHI", inside + 1, inside + 1, lifetime),
                    natpmp_header(130) + granted,
                ]
            else:
                continue
            for reply in replies:
                udp.sendto(reply, sender)

    threading.Thread(target=loop, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", required=True)
    parser.add_argument("--wan", required=True)
    parser.add_argument("--mode", required=True,
                        choices=["endless-description", "endless-soap", "natpmp-mismatched"])
    args = parser.parse_args()
    if args.mode == "natpmp-mismatched":
        serve_natpmp(args.address, args.wan)
    else:
        serve_ssdp(args.address)
        serve_http(args.address, args.mode)
    say("ready")
    time.sleep(LIFE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
