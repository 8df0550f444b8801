#!/usr/bin/python3
"""The measuring half of bench/peers.sh, which starts the peers and passes their addresses here:
peers.py players SECONDS URL ZELVIO BARE_WINDOW [ZELVIO_BEFORE]
peers.py long MINUTES URL ZELVIO BARE_WINDOW [ZELVIO_BEFORE]
peers.py pipewire SECONDS URL ZELVIO BARE_WINDOW [ZELVIO_BEFORE]   (PIPEWIRE_PID names PipeWire's daemon)
Each player plays into a null sink of its own. BARE_WINDOW is a Qt 6 program that only shows a window: what any Qt 6
program's private memory holds at the least.

CPU is utime+stime of /proc/PID/stat (all threads, also those that ended), private memory (USS) is
Private_Clean+Private_Dirty of /proc/PID/smaps_rollup, context switches are voluntary+nonvoluntary over
/proc/PID/task/*/status (the threads alive at each reading)."""
import array
import base64
import collections
import os
import shutil
import socket
import statistics
import subprocess
import sys
import threading
import time
import urllib.parse
import urllib.request

TICKS = os.sysconf("SC_CLK_TCK")
MIB = 1024 * 1024
RATE = 44100
BLOCK = RATE // 100  # the tone is checked in blocks of 10 ms


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def thread_switches(pid):
    """{thread id: (name, switches so far)} of the threads alive now."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
        except OSError:
            continue  # ended meanwhile
        threads[tid] = (fields["Name"].strip(),
                        int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"]))
    return threads


def switches_between(before, after):
    """{thread id: (name, switches between two readings of thread_switches)} of the threads alive at the second."""
    return {tid: (name, count - before.get(tid, (name, 0))[1]) for tid, (name, count) in after.items()}


def memory_mib(pid):
    """(private, anonymous, resident) in MiB."""
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        fields = dict(line.split(":", 1) for line in rollup if ":" in line)
    with open(f"/proc/{pid}/status") as status:
        fields.update(line.split(":", 1) for line in status if ":" in line)
    kib = {name: int(value.split()[0]) for name, value in fields.items()
           if name in ("Private_Clean", "Private_Dirty", "RssAnon", "VmRSS")}
    return (kib["Private_Clean"] + kib["Private_Dirty"]) / 1024, kib["RssAnon"] / 1024, kib["VmRSS"] / 1024


def private_pages(pid):
    """{mapped file, or "" for the heap, the stacks and other anonymous memory: private KiB} of a process."""
    pages = collections.Counter()
    name = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if fields[0] in ("Private_Clean:", "Private_Dirty:"):
                pages[name] += int(fields[1])
            elif not fields[0].endswith(":"):  # a mapping: address, permissions, offset, device, inode, path
                path = " ".join(fields[5:])
                name = path if path.startswith("/") else ""
    return pages


def bare_window_pages(bare_window):
    """The private pages of a Qt 6 program that only shows a window, started alone: no other process shares them."""
    window = subprocess.Popen([bare_window], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)
        if window.poll() is not None:
            sys.exit(f"{bare_window} ended with status {window.returncode}")
        return private_pages(window.pid)
    finally:
        window.terminate()
        window.wait()


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def zelvio_home(name, url):
    """A program folder that plays the stream at start and reports it to nobody."""
    home = os.path.join(os.environ["HOME"], name)
    os.makedirs(home)
    shutil.copytree(os.path.join(os.environ["HOME"], "skins"), os.path.join(home, "skins"))
    scrambled = bytes(b ^ 0xA5 for b in url.encode())
    with open(os.path.join(home, "kantovar.ini"), "wb") as ini:
        ini.write(b"[SETTINGS]\r\nAutoRunRadio=1\r\nCheckNewVersion=0\r\nLastVolume=100\r\nLastRName=Bench\r\n"
                  b"LastRQuality=128 kbps\r\nLastRUrl=" + scrambled
                  + b"\r\nServiceHost=127.0.0.1:%d\r\n" % closed_port())
    return home


def own_sink(name):
    """A null sink for one player: a sink wakes its players as often as the most demanding of them asks."""
    sink = "bench_" + name.replace("-", "_")
    subprocess.run(["pactl", "load-module", "module-null-sink", f"sink_name={sink}", f"rate={RATE}", "channels=2"],
                   check=True, capture_output=True)
    return sink


class Player:
    def __init__(self, name, command, env=None, then=None, sink=True):
        self.name = name
        self.sink = own_sink(name) if sink else None
        environment = dict(os.environ, **(env or {}))
        if self.sink:
            environment["PULSE_SINK"] = self.sink
        self.process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.then = then  # a command that starts the play once the player runs

    @property
    def pid(self):
        return self.process.pid

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def zelvio_builds(program, before):
    return [("zelvio", program)] + ([("zelvio-before", before)] if before else [])


def start_zelvios(program, before, url):
    return [Player(name, [executable], {"ZELVIO_HOME": zelvio_home(name, url) + "/"})
            for name, executable in zelvio_builds(program, before)]


def playing():
    """{process id: sink name} of the streams that play (are not paused)."""
    short = subprocess.run(["pactl", "list", "short", "sinks"], capture_output=True, text=True).stdout
    sinks = dict(line.split("\t")[:2] for line in short.splitlines())
    listing = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True).stdout
    streams = {}
    for entry in listing.split("Sink Input #")[1:]:
        fields = dict(line.strip().split(": ", 1) for line in entry.splitlines() if ": " in line)
        properties = dict(line.strip().split(" = ", 1) for line in entry.splitlines() if " = " in line)
        if fields.get("Corked") == "no" and "application.process.id" in properties:
            streams[int(properties["application.process.id"].strip('"'))] = sinks.get(fields.get("Sink"))
    return streams


def wait_until_playing(players, limit=60):
    deadline = time.monotonic() + limit
    waiting = list(players)
    while waiting and time.monotonic() < deadline:
        for player in [p for p in waiting if p.then]:
            if subprocess.run(player.then, capture_output=True).returncode == 0:
                player.then = None
        for player in waiting:
            if player.process.poll() is not None:
                sys.exit(f"{player.name} ended with status {player.process.returncode}")
        streams = playing()
        for player in (p for p in waiting if p.pid in streams and streams[p.pid] != p.sink):
            sys.exit(f"{player.name} plays into {streams[player.pid]}, not into its own sink")
        waiting = [p for p in waiting if p.pid not in streams]
        time.sleep(0.5)
    if waiting:
        sys.exit("not playing within %d s: %s" % (limit, ", ".join(p.name for p in waiting)))


def players_mode(seconds, url, program, bare_window, before):
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(os.path.join(config, "qmmp"))
    with open(os.path.join(config, "qmmp", "qmmprc"), "w") as rc:
        rc.write("[Output]\ncurrent_plugin=pulseaudio\n")
    bare = bare_window_pages(bare_window)
    players = start_zelvios(program, before, url) + [
        Player("mpv", ["mpv", "--no-config", "--no-video", "--no-terminal", url]),
        Player("qmmp", ["qmmp", url]),
        Player("audacious", ["audacious", url]),
        Player("goodvibes", ["goodvibes"], then=["goodvibes-client", "play", url]),
    ]
    try:
        print("waiting until every player plays (qmmp fills a large buffer first)", flush=True)
        wait_until_playing(players)
        time.sleep(10)
        mpv_uss = measure(players, seconds)["mpv"][1]
        private_memory_by_kind(players, program, bare, mpv_uss)
    finally:
        for player in players:
            player.stop()


def measure(players, seconds):
    start = {p.name: (cpu_seconds(p.pid), thread_switches(p.pid)) for p in players}
    began = time.monotonic()
    memory = {p.name: [] for p in players}
    while time.monotonic() - began < seconds:
        for p in players:
            memory[p.name].append(memory_mib(p.pid))
        time.sleep(min(5, max(0.0, seconds - (time.monotonic() - began))))
    elapsed = time.monotonic() - began
    end = {p.name: (cpu_seconds(p.pid), thread_switches(p.pid)) for p in players}

    rows = {}
    per_thread = {}
    for p in players:
        cpu0, threads0 = start[p.name]
        cpu1, threads1 = end[p.name]
        switched = switches_between(threads0, threads1)
        rows[p.name] = (100 * (cpu1 - cpu0) / elapsed, statistics.median(m[0] for m in memory[p.name]),
                        statistics.median(m[1] for m in memory[p.name]),
                        sum(count for _, count in switched.values()) / elapsed, len(threads1))
        per_thread[p.name] = switched
    print(f"\n{len(players)} players on one stream for {elapsed:.0f} s")
    print(f"{'player':14} {'CPU %':>6} {'USS MiB':>8} {'anon MiB':>9} {'switches/s':>11} {'threads':>8}")
    for name, (cpu, uss, anon, switches, threads) in rows.items():
        print(f"{name:14} {cpu:6.2f} {uss:8.1f} {anon:9.1f} {switches:11.1f} {threads:8}")
    for name in (n for n in rows if n.startswith("zelvio")):
        print(f"\n{name}'s threads, switches/s:",
              ", ".join(f"{thread} {count / elapsed:.1f}" for thread, count in
                        sorted(per_thread[name].values(), key=lambda t: -t[1])))
    peers = {name: row for name, row in rows.items() if not name.startswith("zelvio")}
    leanest_cpu = min(peers, key=lambda n: peers[n][0])
    leanest_switches = min(peers, key=lambda n: peers[n][3])
    print()
    for name in (n for n in rows if n.startswith("zelvio")):
        cpu, uss, _, switches, _ = rows[name]
        print(f"{name}: CPU {cpu / peers[leanest_cpu][0]:.2f}x the leanest ({leanest_cpu}), "
              f"switches {switches / peers[leanest_switches][3]:.2f}x the leanest ({leanest_switches}), "
              f"private memory {uss / peers['mpv'][1]:.2f}x the mpv CLI's (goals: at most 1.0 each)")
    return rows


def private_memory_by_kind(players, program, bare, mpv_uss):
    """Whose pages the private memory of Zelvio and of the mpv CLI is, read at the end of the run (the mpv CLI's
    grows as it plays): a library page counts as private while no other process maps it, so Qt 6's count in full
    here (no other player maps Qt 6), and the libraries of libmpv and FFmpeg only where their pages were written
    (relocated data) or are used by one of the two alone. A bare Qt 6 window, measured alone before, tells which
    libraries Qt 6 brings. mpv_uss is the mpv CLI's median in the table."""
    pages = {p.name: private_pages(p.pid) for p in players}
    mpv_files = {path for path in pages["mpv"] if path}
    program = os.path.realpath(program)

    def kind(path):
        if not path:
            return "heap, stacks, anonymous"
        if path == program:
            return "the program's code"
        if path in mpv_files or os.path.basename(path).startswith("libmpv.so"):
            return "libmpv and the libraries the mpv CLI maps too"
        if path in bare:
            return "Qt 6 and the libraries only it brings"
        return "other files (fonts, locale, ...)"

    mpv_heap = pages["mpv"][""]
    print(f"\na bare Qt 6 window alone: {sum(bare.values()) / 1024:.1f} MiB private")
    print(f"mpv's private memory at the end, MiB: heap, stacks, anonymous {mpv_heap / 1024:.1f}, "
          f"its code and libraries {(sum(pages['mpv'].values()) - mpv_heap) / 1024:.1f}")
    for name in (n for n in pages if n.startswith("zelvio")):
        kinds = collections.Counter()
        for path, kib in pages[name].items():
            kinds[kind(path)] += kib
        print(f"{name}'s private memory at the end, MiB: "
              + ", ".join(f"{k} {kib / 1024:.1f}" for k, kib in kinds.most_common()))
        files = sum(pages[name].values()) - pages[name][""]
        print(f"{name}'s code and libraries alone, without any heap: {files / 1024:.1f} MiB, "
              f"{files / 1024 / mpv_uss:.2f}x the mpv CLI's private memory in the table")


class ToneWatch(threading.Thread):
    """Records a sink's monitor and finds the gaps in the tone: runs of 10 ms blocks far below its level."""

    def __init__(self, sink):
        super().__init__(daemon=True)
        self.recorder = subprocess.Popen(["parec", "-d", sink + ".monitor", "--format=s16le", f"--rate={RATE}",
                                          "--channels=1", "--latency-msec=100"], stdout=subprocess.PIPE)
        self.blocks = 0
        self.sounding = 0
        self.levels = []
        self.gaps = []  # (start in s of the recording, length in s)
        self.start()

    def run(self):
        gap = 0
        while True:
            data = self.recorder.stdout.read(BLOCK * 2)
            if len(data) < BLOCK * 2:
                return
            samples = array.array("h", data)
            level = (sum(x * x for x in samples) / BLOCK) ** 0.5
            self.blocks += 1
            if len(self.levels) < 500:  # the tone's level, once it sounds
                if level > 300:
                    self.levels.append(level)
                continue
            if level < statistics.median(self.levels) / 4:
                gap += 1
            elif gap:
                self.gaps.append((self.blocks / 100 - gap / 100, gap / 100))
                gap = 0

    def stop(self):
        self.recorder.terminate()
        self.recorder.wait()
        self.join()


def change_titles(url, stop):
    """A new title every 5 s, as a music station sends them."""
    address = urllib.parse.urlsplit(url)
    auth = base64.b64encode(b"admin:adminpw").decode()
    number = 0
    while not stop.wait(5):
        number += 1
        song = urllib.parse.quote(f"Skladba číslo {number} – zkušební vysílání")
        request = urllib.request.Request(f"http://{address.netloc}/admin/metadata?mount={address.path}"
                                         f"&mode=updinfo&song={song}", headers={"Authorization": "Basic " + auth})
        try:
            urllib.request.urlopen(request, timeout=5).read()
        except OSError as error:
            print(f"title change failed: {error}", flush=True)


def long_mode(minutes, url, program, before):
    players = start_zelvios(program, before, url)
    stop_titles = threading.Event()
    titles = threading.Thread(target=change_titles, args=(url, stop_titles), daemon=True)
    watches = {}
    try:
        wait_until_playing(players)
        titles.start()
        watches = {p.name: ToneWatch(p.sink) for p in players}
        began = time.monotonic()
        memory = {p.name: [] for p in players}
        for minute in range(1, minutes + 1):
            time.sleep(max(0.0, began + 60 * minute - time.monotonic()))
            for p in players:
                if p.process.poll() is not None:
                    sys.exit(f"{p.name} ended with status {p.process.returncode}")
                memory[p.name].append(memory_mib(p.pid))
            print(f"minute {minute:3}" + "".join(f"   {name}: anonymous {m[-1][1]:5.1f}, RSS {m[-1][2]:5.1f}, "
                                                 f"USS {m[-1][0]:5.1f} MiB" for name, m in memory.items()), flush=True)
        for p in players:
            watch = watches.pop(p.name)
            watch.stop()
            anon = [m[1] for m in memory[p.name]]
            growth = f", minute 1 to 4 {anon[3] - anon[0]:+.1f} MiB (goal at most +2)" if len(anon) >= 4 else ""
            print(f"{p.name}: anonymous memory minute 1 to {len(anon)} {anon[-1] - anon[0]:+.1f} MiB{growth}")
            gaps = ", ".join(f"{length * 1000:.0f} ms at {at:.1f} s" for at, length in watch.gaps[:10])
            print(f"{p.name}: {watch.blocks / 100:.0f} s of the tone recorded, {len(watch.gaps)} gaps"
                  + (f": {gaps}" if gaps else ""))
    finally:
        stop_titles.set()
        for watch in watches.values():
            watch.stop()
        for player in players:
            player.stop()


def pipewire_stream(pid):
    """(state, latency asked for in ms, interface) of the output stream the process plays into PipeWire, or None."""
    dump = subprocess.run(["pw-dump"], capture_output=True, text=True).stdout
    helper = os.path.join(os.path.dirname(__file__), "..", "tests", "integration", "pipewire_stream.py")
    line = subprocess.run([sys.executable, helper, str(pid)], input=dump, capture_output=True, text=True).stdout
    return tuple(line.split()) or None


def pipewire_mode(seconds, url, program, before):
    """Each build alone in turn: builds playing at once would share PipeWire's cycle, which the most demanding of
    their streams sets."""
    daemon = int(os.environ["PIPEWIRE_PID"])
    for name, executable in zelvio_builds(program, before):
        player = Player(name, [executable], {"ZELVIO_HOME": zelvio_home(name, url) + "/"}, sink=False)
        try:
            deadline = time.monotonic() + 30
            while (stream := pipewire_stream(player.pid)) is None or stream[0] != "running":
                if time.monotonic() > deadline or player.process.poll() is not None:
                    sys.exit(f"{name} does not play into PipeWire")
                time.sleep(0.5)
            time.sleep(5)
            start = cpu_seconds(player.pid), thread_switches(player.pid), cpu_seconds(daemon), thread_switches(daemon)
            began = time.monotonic()
            time.sleep(seconds)
            elapsed = time.monotonic() - began
            end = cpu_seconds(player.pid), thread_switches(player.pid), cpu_seconds(daemon), thread_switches(daemon)
        finally:
            player.stop()
        switched = switches_between(start[1], end[1])
        daemon_switches = sum(count for _, count in switches_between(start[3], end[3]).values())
        print(f"{name} on PipeWire for {elapsed:.0f} s, asking for {stream[1]} ms through {stream[2]}: "
              f"CPU {100 * (end[0] - start[0]) / elapsed:.2f} %, "
              f"{sum(count for _, count in switched.values()) / elapsed:.1f} switches/s ("
              + ", ".join(f"{thread} {count / elapsed:.1f}" for thread, count in
                          sorted(switched.values(), key=lambda t: -t[1]))
              + f"); PipeWire's daemon CPU {100 * (end[2] - start[2]) / elapsed:.2f} %, "
              f"{daemon_switches / elapsed:.1f} switches/s", flush=True)


def main():
    mode, length, url, program, bare_window = sys.argv[1:6]
    before = sys.argv[6] if len(sys.argv) > 6 else ""
    if mode == "players":
        players_mode(int(length), url, program, bare_window, before)
    elif mode == "pipewire":
        pipewire_mode(int(length), url, program, before)
    else:
        long_mode(int(length), url, program, before)


if __name__ == "__main__":
    main()
