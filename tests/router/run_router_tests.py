#!/usr/bin/env python3
"""Router tests: a home router made of network namespaces, with Debian's
miniupnpd (nftables) as the router and tolvan-portmap as the waiting side.

    run_router_tests.py --portmap build/tolvan-portmap --tolvan build/tolvan
                        --window-tests build/router_window_tests --scenario NAME [--keep]

    home      192.168.77.2 (and .3)   the waiting side: tolvan-portmap, the real
                                      program (window_*) or its window under
                                      test (gui_*, tests/router/WindowTest.cpp)
       |  h0 -- lan0
    router    192.168.77.1 | WAN .1   miniupnpd, nftables, forwarding
       |  wan0 -- i0
    internet  WAN .2                  the caller

Some scenarios put tests/router/fake_router.py in the router namespace in
place of miniupnpd: a device that never stops answering (UPnP), or answers
what was not asked (NAT-PMP).

The WAN network exists only between these namespaces, which have no route
out; it is a public-looking range because miniupnpd refuses to map on a
reserved one (the shared-address scenario relies on exactly that). Every
scenario makes namespaces of its own, named after the process, so scenarios
may run side by side. Exits 77 where namespaces cannot be made.
"""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
PORT = 2003
VERSION_LINE = b"ver1.0.3\r\n"
HOME = "192.168.77.2"
OTHER_HOME = "192.168.77.3"
ROUTER_LAN = "192.168.77.1"
PUBLIC_WAN = "11.0.3"
SHARED_WAN = "100.64.3"
# IPv6: the home's global address, the router's sides and the caller, in
# documentation prefixes that exist only here.
HOME6 = "2001:db8:77::2"
ROUTER_LAN6 = "2001:db8:77::1"
ROUTER_WAN6 = "2001:db8:3::1"
CALLER6 = "2001:db8:3::2"
HTTP_PORT = 5000
NATPMP_PORT = 5351

FAKE_ROUTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_router.py")
# What a device that never stops talking may cost the waiting side, at most.
MEMORY_BOUND_KB = 5 * 1024

MAPPED = "路由器已開放連接埠 2003，外部地址 {}"
CONFLICT = "路由器的連接埠 2003 已轉到另一台電腦"
NO_ROUTER = "找不到可自動開放連接埠的路由器（UPnP/NAT-PMP）"
BEHIND = "其他地方的電腦無法直接連到這台電腦"
ABANDONED = "路由器的 UPnP 回應過長或太慢，已放棄自動開放連接埠 2003"

# The router's firewall as a home router has it: forwarding closed but for
# what miniupnpd opens, and a count of what the home sends to the router itself.
RULESET = """
table inet filter {
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "lan0" accept
        jump miniupnpd
    }
    chain miniupnpd {
    }
    chain prerouting {
        type nat hook prerouting priority -100; policy accept;
        jump prerouting_miniupnpd
    }
    chain postrouting {
        type nat hook postrouting priority 100; policy accept;
        jump postrouting_miniupnpd
    }
    chain prerouting_miniupnpd {
    }
    chain postrouting_miniupnpd {
    }
}
table inet watch {
    chain lan {
        type filter hook prerouting priority -300; policy accept;
        iifname "lan0" udp dport { 1900, %d } counter name asked
        iifname "lan0" tcp dport %d counter name asked
    }
    counter asked {
    }
}
""" % (NATPMP_PORT, HTTP_PORT)


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=20, **kwargs)


class Home:
    """The three namespaces, the router daemon and the waiting side."""

    def __init__(self, workdir, wan, ipv6=False):
        self.workdir = workdir
        self.wan = wan
        self.ipv6 = ipv6
        self.prefix = "tolvan-rt%d" % os.getpid()
        self.made = []
        self.daemon = None
        self.fake = None
        self.portmap = None
        self.window = None
        self.lines = []

    def ns(self, name):
        return "%s-%s" % (self.prefix, name)

    def in_ns(self, name, *args):
        return run("ip", "netns", "exec", self.ns(name), *args)

    def build(self):
        for name in ("home", "router", "internet"):
            run("ip", "netns", "add", self.ns(name))
            self.made.append(name)
            self.in_ns(name, "ip", "link", "set", "lo", "up")
            # Only IPv4 unless asked: no router solicitations among the counted packets.
            if not self.ipv6:
                self.in_ns(name, "sysctl", "-qw", "net.ipv6.conf.all.disable_ipv6=1")
        run("ip", "link", "add", "h0", "netns", self.ns("home"), "type", "veth",
            "peer", "name", "lan0", "netns", self.ns("router"))
        run("ip", "link", "add", "wan0", "netns", self.ns("router"), "type", "veth",
            "peer", "name", "i0", "netns", self.ns("internet"))
        self.address("home", "h0", HOME + "/24")
        self.in_ns("home", "ip", "addr", "add", OTHER_HOME + "/24", "dev", "h0")
        self.in_ns("home", "ip", "route", "add", "default", "via", ROUTER_LAN)
        self.address("router", "lan0", ROUTER_LAN + "/24")
        self.address("router", "wan0", self.wan + ".1/24")
        self.address("internet", "i0", self.wan + ".2/24")
        self.in_ns("router", "sysctl", "-qw", "net.ipv4.ip_forward=1")
        if self.ipv6:
            self.build_ipv6()
        rules = os.path.join(self.workdir, "router.nft")
        with open(rules, "w") as f:
            f.write(RULESET)
        self.in_ns("router", "nft", "-f", rules)

    def build_ipv6(self):
        self.in_ns("router", "sysctl", "-qw", "net.ipv6.conf.all.forwarding=1")
        self.address("home", "h0", HOME6 + "/64", "nodad")
        self.address("router", "lan0", ROUTER_LAN6 + "/64", "nodad")
        self.address("router", "wan0", ROUTER_WAN6 + "/64", "nodad")
        self.address("internet", "i0", CALLER6 + "/64", "nodad")
        self.in_ns("home", "ip", "-6", "route", "add", "default", "via", ROUTER_LAN6)
        self.in_ns("internet", "ip", "-6", "route", "add", "2001:db8:77::/64", "via", ROUTER_WAN6)

    def address(self, name, device, cidr, *flags):
        self.in_ns(name, "ip", "addr", "add", cidr, "dev", device, *flags)
        self.in_ns(name, "ip", "link", "set", device, "up")

    def start_router(self, upnp=True, natpmp=True):
        config = os.path.join(self.workdir, "miniupnpd.conf")
        with open(config, "w") as f:
            f.write("\n".join([
                "ext_ifname=wan0", "ext_ifname6=wan0", "listening_ip=lan0",
                "http_port=%d" % HTTP_PORT,
                "enable_upnp=%s" % ("yes" if upnp else "no"),
                "enable_natpmp=%s" % ("yes" if natpmp else "no"),
                "secure_mode=yes", "system_uptime=yes",
                "uuid=3d3cec3a-8cf0-11e0-98ee-001a6bd2d07b",
                "allow 1024-65535 192.168.77.0/24 1024-65535",
                "deny 0-65535 0.0.0.0/0 0-65535", ""]))
        self.daemon_log = open(os.path.join(self.workdir, "miniupnpd.log"), "w")
        self.daemon = subprocess.Popen(
            ["ip", "netns", "exec", self.ns("router"), "miniupnpd", "-d", "-f", config,
             "-P", os.path.join(self.workdir, "miniupnpd.pid")],
            stdout=self.daemon_log, stderr=subprocess.STDOUT)
        wait_until(lambda: "Listening for NAT-PMP" in self.daemon_text() or
                   "HTTP listening" in self.daemon_text(), 5, "miniupnpd did not start")

    def daemon_text(self):
        with open(os.path.join(self.workdir, "miniupnpd.log")) as f:
            return f.read()

    def start_fake_router(self, mode):
        """fake_router.py in the router namespace, in place of miniupnpd."""
        log = os.path.join(self.workdir, "fake-router.log")
        self.fake_log = open(log, "w")
        self.fake = subprocess.Popen(
            ["ip", "netns", "exec", self.ns("router"), sys.executable, FAKE_ROUTER,
             "--address", ROUTER_LAN, "--wan", self.wan + ".1", "--mode", mode],
            stdout=self.fake_log, stderr=subprocess.STDOUT)
        wait_until(lambda: "ready" in self.fake_text(), 5, "the fake router did not start")

    def fake_text(self):
        with open(os.path.join(self.workdir, "fake-router.log")) as f:
            return f.read()

    def start_portmap(self, tool, *options):
        self.portmap = subprocess.Popen(
            ["ip", "netns", "exec", self.ns("home"), tool, "--port", str(PORT), *options],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        os.set_blocking(self.portmap.stdout.fileno(), False)
        self.pending = b""

    def read_lines(self):
        try:
            chunk = self.portmap.stdout.read()
        except BlockingIOError:
            chunk = None
        if chunk:
            self.pending += chunk
            *done, self.pending = self.pending.split(b"\n")
            for raw in done:
                millis, kind, text = (raw.decode("utf-8") + "  ").split(" ", 2)
                self.lines.append((int(millis), kind, text.strip()))
                print("portmap: %s" % raw.decode("utf-8"))
        return self.lines

    def await_line(self, kind, seconds):
        found = []

        def seen():
            found[:] = [line for line in self.read_lines() if line[1] == kind]
            return found

        wait_until(seen, seconds, "no '%s' line from tolvan-portmap; got %r" % (kind, self.lines))
        return found[0]

    def stop_portmap(self):
        # The end of its standard input is the tool's cue to remove the mapping.
        self.portmap.stdin.close()
        self.await_line("stopped", 8)
        self.portmap.wait(timeout=5)

    def redirects(self):
        """The router's forwarding rules as (address, port) pairs."""
        table = self.in_ns("router", "nft", "list", "chain", "inet", "filter",
                           "prerouting_miniupnpd").stdout
        found = []
        for line in table.splitlines():
            if "dnat" in line:
                found.append(line.split("dnat ip to ")[1].strip())
        return found

    def asked_packets(self):
        out = self.in_ns("router", "nft", "list", "counter", "inet", "watch", "asked").stdout
        return int(out.split("packets ")[1].split()[0])

    def dial(self, name, address):
        """Connects from a namespace; the first line, or None when refused."""
        script = ("import socket,sys\n"
                  "s=socket.socket(socket.AF_INET6 if ':' in sys.argv[1] else socket.AF_INET)\n"
                  "s.settimeout(3)\n"
                  "try:\n"
                  "    s.connect((sys.argv[1], %d))\n"
                  "except (ConnectionRefusedError, socket.timeout):\n"
                  "    print('refused'); sys.exit(0)\n"
                  "data=b''\n"
                  "while not data.endswith(b'\\n'):\n"
                  "    more=s.recv(64)\n"
                  "    if not more: break\n"
                  "    data+=more\n"
                  "print(data.hex())\n" % PORT)
        out = self.in_ns(name, "python3", "-c", script, address).stdout.strip()
        return None if out == "refused" else bytes.fromhex(out)

    def natpmp_map_from_other_home(self):
        """Maps port 2003 to the other home address by NAT-PMP, as another computer would."""
        script = ("import socket,struct,sys\n"
                  "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM); s.settimeout(2)\n"
                  "s.bind((sys.argv[1],0))\n"
                  "s.sendto(struct.pack('!BBHHHI',0,2,0,%d,%d,3600),(sys.argv[2],%d))\n"
                  "reply=s.recv(16)\n"
                  "print(struct.unpack('!BBHIHHI',reply)[3 - 1])\n" % (PORT, PORT, NATPMP_PORT))
        out = self.in_ns("home", "python3", "-c", script, OTHER_HOME, ROUTER_LAN).stdout
        check(out.strip() == "0", "the other computer's NAT-PMP mapping failed: %r" % out)

    def tear_down(self):
        for process in (self.portmap, self.window, self.daemon, self.fake):
            if process and process.poll() is None:
                process.kill()
                process.wait(timeout=5)
        for name in self.made:
            subprocess.run(["ip", "netns", "del", self.ns(name)], capture_output=True)


    def start_window(self, tolvan, router_switch=True):
        """The real program waiting ("/w") offscreen, with settings of its own."""
        config = os.path.join(self.workdir, "config")
        os.makedirs(os.path.join(config, "Brenmoor"), exist_ok=True)
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        if not router_switch:
            with open(os.path.join(config, "Brenmoor", "Chess.ini"), "w") as f:
                f.write("[General]\nRouterPort=0\n")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config,
                   XDG_DATA_HOME=os.path.join(self.workdir, "data"), XDG_RUNTIME_DIR=runtime)
        self.window_log = open(os.path.join(self.workdir, "tolvan.log"), "w")
        self.window = subprocess.Popen(["ip", "netns", "exec", self.ns("home"), tolvan, "/w"],
                                       env=env, stdout=self.window_log, stderr=subprocess.STDOUT)
        return time.monotonic()

    def run_window_test(self, tests, name):
        """One RouterWindow test in the home namespace, told where the other namespaces are."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TOLVAN_ROUTER_NS=self.prefix,
                   TOLVAN_ROUTER_WAN=self.wan)
        result = subprocess.run(["ip", "netns", "exec", self.ns("home"), tests,
                                 "--gtest_filter=RouterWindow." + name],
                                env=env, capture_output=True, text=True, timeout=50)
        print(result.stdout[-8000:])
        print(result.stderr[-2000:])
        check(result.returncode == 0, "RouterWindow.%s failed" % name)
        check("[  PASSED  ] 1 test." in result.stdout, "RouterWindow.%s did not run" % name)


class MemoryWatch:
    """How far a process's resident memory rises above what it is now, in kB."""

    def __init__(self, pid):
        self.pid = pid
        # The peak (VmHWM) starts again from the present size.
        with open("/proc/%d/clear_refs" % pid, "w") as f:
            f.write("5")
        self.start = self.field("VmRSS")

    def field(self, name):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        raise TestFailure("no %s for process %d" % (name, self.pid))

    def growth(self):
        return self.field("VmHWM") - self.start


def wait_until(predicate, seconds, message):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise TestFailure(message)


def mapped_and_removed(home, tool, wan, **router):
    home.start_router(**router)
    home.start_portmap(tool)
    _, _, text = home.await_line("mapped", 6)
    check(text == MAPPED.format(wan + ".1"), "the outcome names the router's address: %r" % text)
    check(home.redirects() == [HOME + ":2003"], "the router forwards: %r" % home.redirects())
    reply = home.dial("internet", wan + ".1")
    check(reply == VERSION_LINE, "the caller outside gets the version line: %r" % reply)
    check(home.asked_packets() > 0, "the counter sees the questions to the router")
    home.stop_portmap()
    check(any(kind == "removed" for _, kind, _ in home.lines), "the removal is reported")
    check(home.redirects() == [], "the mapping is gone: %r" % home.redirects())
    check(home.dial("internet", wan + ".1") is None, "the caller outside is refused")


def scenario_upnp(home, tool):
    mapped_and_removed(home, tool, PUBLIC_WAN, upnp=True, natpmp=False)


def scenario_natpmp(home, tool):
    mapped_and_removed(home, tool, PUBLIC_WAN, upnp=False, natpmp=True)


def conflict(home, tool, **router):
    home.start_router(**router)
    home.natpmp_map_from_other_home()
    check(home.redirects() == [OTHER_HOME + ":2003"], "the other computer holds the port")
    home.start_portmap(tool)
    _, _, text = home.await_line("conflict", 6)
    check(text == CONFLICT, "the conflict is told: %r" % text)
    check(not any(kind == "mapped" for _, kind, _ in home.lines), "no mapping is claimed")
    home.stop_portmap()
    check(home.redirects() == [OTHER_HOME + ":2003"],
          "the other computer keeps its port: %r" % home.redirects())


def scenario_conflict_upnp(home, tool):
    # The other computer's mapping is made by NAT-PMP; ours is asked by UPnP.
    conflict(home, tool, upnp=True, natpmp=True)


def scenario_conflict_natpmp(home, tool):
    conflict(home, tool, upnp=False, natpmp=True)


def scenario_shared_address(home, tool):
    home.start_router(upnp=True, natpmp=True)
    home.start_portmap(tool)
    _, _, text = home.await_line("behind-nat", 6)
    check(BEHIND in text, "the outside cannot reach this computer: %r" % text)
    home.stop_portmap()
    check(not any(kind == "mapped" for _, kind, _ in home.lines), "no mapping is claimed")
    check(home.redirects() == [], "nothing is forwarded: %r" % home.redirects())


def given_up_within_bounds(home, tool, mode, what):
    home.start_fake_router(mode)
    home.start_portmap(tool)
    home.await_line("listening", 2)
    memory = MemoryWatch(home.portmap.pid)
    began = time.monotonic()

    def given_up():
        growth = memory.growth()
        check(growth < MEMORY_BOUND_KB, "memory grew by %d kB while reading %s" % (growth, what))
        return any(kind == "abandoned" for _, kind, _ in home.read_lines())

    wait_until(given_up, 8, "the endless %s was not given up" % what)
    print("%s given up %.0f ms after the search began; memory growth %d kB"
          % (what, (time.monotonic() - began) * 1000, memory.growth()))
    wait_until(lambda: "cut off" in home.fake_text(), 3, "the %s is still being read" % what)
    check(home.dial("router", HOME) == VERSION_LINE, "the waiting side answers a caller")
    growth = memory.growth()
    print("memory growth in all: %d kB" % growth)
    check(growth < MEMORY_BOUND_KB, "memory grew by %d kB" % growth)
    home.stop_portmap()
    outcomes = [(kind, text) for _, kind, text in home.lines
                if kind not in ("listening", "stopped")]
    check(outcomes == [("abandoned", ABANDONED)], "one line for the event log: %r" % outcomes)


def scenario_endless_description(home, tool):
    given_up_within_bounds(home, tool, "endless-description", "description")


def scenario_endless_soap(home, tool):
    given_up_within_bounds(home, tool, "endless-soap", "SOAP reply")


def scenario_natpmp_mismatched(home, tool):
    # Before each right reply the router sends replies to other requests,
    # cut short, or of another version: none of them is taken for the answer.
    home.start_fake_router("natpmp-mismatched")
    home.start_portmap(tool)
    _, _, text = home.await_line("mapped", 6)
    check(text == MAPPED.format(PUBLIC_WAN + ".1"), "the right reply is the one used: %r" % text)
    check([kind for _, kind, _ in home.lines] == ["listening", "mapped"],
          "nothing else was told: %r" % home.lines)
    asked = home.fake_text().splitlines()
    check("natpmp map 0" not in asked, "the mapping was given back while waiting: %r" % asked)
    home.stop_portmap()
    check("natpmp map 0" in home.fake_text().splitlines(), "the mapping is given back at the end")
    check(any(kind == "removed" for _, kind, _ in home.lines), "the removal is reported")


def scenario_no_router(home, tool):
    # The router namespace routes but runs no daemon: every question goes unanswered.
    home.start_portmap(tool)
    home.await_line("listening", 2)
    reply = home.dial("router", HOME)
    check(reply == VERSION_LINE, "a caller on the LAN is answered at once: %r" % reply)
    check(not any(kind == "no-router" for _, kind, _ in home.lines),
          "the call was answered before the router search ended")
    _, _, text = home.await_line("no-router", 6)
    check(text == NO_ROUTER, "the event-log line: %r" % text)
    home.stop_portmap()


def scenario_switch_off(home, tool):
    home.start_router(upnp=True, natpmp=True)
    home.start_portmap(tool, "--no-map")
    home.await_line("listening", 2)
    # Longer than a search takes with the mapper on.
    time.sleep(3.5)
    check(home.asked_packets() == 0, "packets reached the router: %d" % home.asked_packets())
    reply = home.dial("router", HOME)
    check(reply == VERSION_LINE, "the waiting side still answers: %r" % reply)
    home.stop_portmap()
    check(len([l for l in home.lines if l[1] not in ("listening", "stopped")]) == 0,
          "no outcome without the mapper: %r" % home.lines)


def scenario_renewal(home, tool):
    # A lease of 2 s is renewed every second; without that the router would
    # drop the mapping once the lease ran out.
    home.start_router(upnp=True, natpmp=False)
    home.start_portmap(tool, "--lease", "2")
    home.await_line("mapped", 6)
    time.sleep(5)
    asked = home.daemon_text().count("AddPortMapping: ext port 2003")
    check(asked >= 4, "the lease was renewed: %d requests" % asked)
    check(home.redirects() == [HOME + ":2003"], "still forwarded: %r" % home.redirects())
    check(home.dial("internet", PUBLIC_WAN + ".1") == VERSION_LINE, "still reachable")
    check([kind for _, kind, _ in home.lines] == ["listening", "mapped"],
          "renewals are not told again: %r" % home.lines)
    # A frozen (or crashed) waiting side leaves only a lease that runs out.
    home.portmap.send_signal(signal.SIGSTOP)
    try:
        wait_until(lambda: home.redirects() == [], 6, "the router kept an unrenewed mapping")
    finally:
        home.portmap.send_signal(signal.SIGCONT)
    home.stop_portmap()


def scenario_ipv6_pinhole(home, tool):
    home.start_router(upnp=True, natpmp=False)
    check(home.dial("internet", HOME6) is None, "the router's firewall is closed to begin with")
    home.start_portmap(tool)
    home.await_line("mapped", 6)
    _, _, text = home.await_line("pinhole", 6)
    check(HOME6 in text, "the pinhole names this machine's IPv6 address: %r" % text)
    reply = home.dial("internet", HOME6)
    check(reply == VERSION_LINE, "the IPv6 caller gets the version line: %r" % reply)
    home.stop_portmap()
    check(home.dial("internet", HOME6) is None, "the pinhole is closed again")


# The real program, started as a player would with "/w": what the router and
# the caller see. Its status line is read in the gui_* scenarios below.
def scenario_window_upnp(home, tools):
    home.start_router(upnp=True, natpmp=False)
    began = home.start_window(tools.tolvan)
    wait_until(lambda: home.redirects() == [HOME + ":2003"], 8,
               "the router forwards nothing to the waiting program")
    print("mapping in place %.0f ms after the program's start" % ((time.monotonic() - began) * 1000))
    reply = home.dial("internet", PUBLIC_WAN + ".1")
    check(reply == VERSION_LINE, "the caller outside gets the version line: %r" % reply)


def scenario_window_no_router(home, tools):
    began = home.start_window(tools.tolvan)
    replies = []
    wait_until(lambda: replies.append(home.dial("router", HOME)) or replies[-1] == VERSION_LINE,
               8, "the waiting program does not answer on the local network")
    print("answered on the local network %.0f ms after the program's start"
          % ((time.monotonic() - began) * 1000))


def scenario_window_switch_off(home, tools):
    home.start_router(upnp=True, natpmp=True)
    home.start_window(tools.tolvan, router_switch=False)
    replies = []
    wait_until(lambda: replies.append(home.dial("router", HOME)) or replies[-1] == VERSION_LINE,
               8, "the waiting program does not answer on the local network")
    # Longer than a search takes with the switch on.
    time.sleep(3.5)
    check(home.asked_packets() == 0, "packets reached the router: %d" % home.asked_packets())
    check(home.redirects() == [], "nothing is forwarded: %r" % home.redirects())


def scenario_window_signals(home, tools):
    """SIGTERM (logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal gone)
    end the waiting program as 結束 does: the router's mapping is removed and
    the program exits with 0, within 3 s."""
    home.start_router(upnp=True, natpmp=False)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        home.start_window(tools.tolvan)
        wait_until(lambda: home.redirects() == [HOME + ":2003"], 8,
                   "the router forwards nothing to the waiting program")
        sent = time.monotonic()
        home.window.send_signal(number)
        try:
            code = home.window.wait(timeout=3)
        except subprocess.TimeoutExpired:
            raise TestFailure("%s: the program still runs 3 s later" % number.name)
        print("%s: ended %.0f ms after the signal" % (number.name, (time.monotonic() - sent) * 1000))
        check(code == 0, "%s: exit code %r" % (number.name, code))
        check(home.redirects() == [], "%s: the mapping stays: %r" % (number.name, home.redirects()))


def scenario_gui_upnp(home, tools):
    home.start_router(upnp=True, natpmp=False)
    home.run_window_test(tools.window_tests, "OpensThePortWhileWaitingAndClosesItWhenWaitingEnds")


def scenario_gui_natpmp(home, tools):
    home.start_router(upnp=False, natpmp=True)
    home.run_window_test(tools.window_tests, "OpensThePortWhileWaitingAndClosesItWhenWaitingEnds")


def scenario_gui_conflict(home, tools):
    home.start_router(upnp=True, natpmp=True)
    home.natpmp_map_from_other_home()
    home.run_window_test(tools.window_tests, "APortForwardedToAnotherComputerIsToldAndLeftAlone")


def scenario_gui_shared_address(home, tools):
    home.start_router(upnp=True, natpmp=True)
    home.run_window_test(tools.window_tests, "ASharedOutsideAddressIsToldAsDoubleNat")


def scenario_gui_no_router(home, tools):
    home.run_window_test(tools.window_tests, "NoRouterIsOnlyLoggedAndWaitingWorksAtOnce")


def scenario_gui_endless_description(home, tools):
    home.start_fake_router("endless-description")
    home.run_window_test(tools.window_tests, "AnEndlessDescriptionIsGivenUpAndWaitingGoesOn")
    check("cut off" in home.fake_text(), "the window was still reading the description")


def scenario_gui_switch_off(home, tools):
    home.start_router(upnp=True, natpmp=True)
    home.run_window_test(tools.window_tests, "TheSwitchOffSendsTheRouterNothingUntilTurnedOn")


SCENARIOS = {
    "upnp": (scenario_upnp, PUBLIC_WAN),
    "natpmp": (scenario_natpmp, PUBLIC_WAN),
    "conflict_upnp": (scenario_conflict_upnp, PUBLIC_WAN),
    "conflict_natpmp": (scenario_conflict_natpmp, PUBLIC_WAN),
    "shared_address": (scenario_shared_address, SHARED_WAN),
    "no_router": (scenario_no_router, PUBLIC_WAN),
    "switch_off": (scenario_switch_off, PUBLIC_WAN),
    "renewal": (scenario_renewal, PUBLIC_WAN),
    "ipv6_pinhole": (scenario_ipv6_pinhole, PUBLIC_WAN),
    "endless_description": (scenario_endless_description, PUBLIC_WAN),
    "endless_soap": (scenario_endless_soap, PUBLIC_WAN),
    "natpmp_mismatched": (scenario_natpmp_mismatched, PUBLIC_WAN),
    "window_upnp": (scenario_window_upnp, PUBLIC_WAN),
    "window_no_router": (scenario_window_no_router, PUBLIC_WAN),
    "window_switch_off": (scenario_window_switch_off, PUBLIC_WAN),
    "window_signals": (scenario_window_signals, PUBLIC_WAN),
    "gui_upnp": (scenario_gui_upnp, PUBLIC_WAN),
    "gui_natpmp": (scenario_gui_natpmp, PUBLIC_WAN),
    "gui_conflict": (scenario_gui_conflict, PUBLIC_WAN),
    "gui_shared_address": (scenario_gui_shared_address, SHARED_WAN),
    "gui_no_router": (scenario_gui_no_router, PUBLIC_WAN),
    "gui_switch_off": (scenario_gui_switch_off, PUBLIC_WAN),
    "gui_endless_description": (scenario_gui_endless_description, PUBLIC_WAN),
}


def can_make_namespaces():
    if os.geteuid() != 0:
        return False
    for tool in ("ip", "nft", "miniupnpd"):
        if shutil.which(tool) is None and not os.path.exists("/usr/sbin/" + tool):
            return False
    probe = "tolvan-rt%d-probe" % os.getpid()
    made = subprocess.run(["ip", "netns", "add", probe], capture_output=True).returncode == 0
    if made:
        subprocess.run(["ip", "netns", "del", probe], capture_output=True)
    return made


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--portmap")
    parser.add_argument("--tolvan")
    parser.add_argument("--window-tests")
    parser.add_argument("--scenario", required=True, choices=sorted(SCENARIOS))
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    os.environ["PATH"] += ":/usr/sbin:/sbin"
    if not can_make_namespaces():
        print("router tests: cannot make network namespaces with nft and miniupnpd here")
        return SKIP
    scenario, wan = SCENARIOS[args.scenario]
    workdir = tempfile.mkdtemp(prefix="tolvan-router-")
    home = Home(workdir, wan, ipv6=args.scenario.startswith("ipv6"))
    failed = False
    try:
        home.build()
        if args.scenario.startswith(("window_", "gui_")):
            tools = argparse.Namespace(
                tolvan=args.tolvan and os.path.abspath(args.tolvan),
                window_tests=args.window_tests and os.path.abspath(args.window_tests))
            scenario(home, tools)
        else:
            scenario(home, os.path.abspath(args.portmap))
    except (TestFailure, subprocess.SubprocessError) as error:
        failed = True
        traceback.print_exc()
        print("FAILED: %s" % error)
        if home.daemon:
            print("router log:\n" + home.daemon_text()[-4000:])
    finally:
        home.tear_down()
        if failed or args.keep:
            print("files kept in %s" % workdir)
        else:
            shutil.rmtree(workdir, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
