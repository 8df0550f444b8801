"""Starts each program in turns on the X display of DISPLAY and prints the medians of the time from exec to its
first mapped top-level window and of its memory after two idle seconds, then the ratios zelvio/minimal.
Usage: startup.py RUNS ZELVIO MINIMAL (run by bench/startup.sh, which sets up the display and the session)."""
import ctypes, os, select, signal, statistics, subprocess, sys, time
from ctypes import byref, c_int, c_long, c_ulong, c_void_p, POINTER

runs, programs = int(sys.argv[1]), {"zelvio": sys.argv[2], "minimal": sys.argv[3]}

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XSelectInput.argtypes = [c_void_p, c_ulong, c_long]
x.XInternAtom.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x.XConnectionNumber.argtypes = [c_void_p]
x.XPending.argtypes = [c_void_p]
x.XNextEvent.argtypes = [c_void_p, c_void_p]
x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong, POINTER(c_ulong),
                                 POINTER(c_int), POINTER(c_ulong), POINTER(c_ulong), POINTER(POINTER(c_ulong))]
x.XFree.argtypes = [c_void_p]
ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda display, error: 0)  # windows may vanish
x.XSetErrorHandler(ERROR_HANDLER)

display = x.XOpenDisplay(None)
x.XSelectInput(display, x.XDefaultRootWindow(display), 1 << 19)  # SubstructureNotifyMask: top-level maps
pid_atom = x.XInternAtom(display, b"_NET_WM_PID", 0)
MAP_NOTIFY = 19

def window_pid(window):
    kind, form, count, after, data = c_ulong(), c_int(), c_ulong(), c_ulong(), POINTER(c_ulong)()
    if x.XGetWindowProperty(display, window, pid_atom, 0, 1, 0, 6, byref(kind), byref(form), byref(count),
                            byref(after), byref(data)) != 0 or not data:
        return None
    pid = data[0] if count.value == 1 else None
    x.XFree(data)
    return pid

def wait_for_map(child, limit=20.0):
    """The time at which a top-level window of the child was mapped."""
    event = (c_long * 24)()
    deadline = time.perf_counter() + limit
    while time.perf_counter() < deadline and child.poll() is None:
        while x.XPending(display):
            x.XNextEvent(display, event)
            if event[0] & 0xFFFFFFFF == MAP_NOTIFY and window_pid(event[5]) == child.pid:
                return time.perf_counter()
        select.select([x.XConnectionNumber(display)], [], [], 0.005)
    sys.exit(f"{child.args[0]}: no window (exit status {child.poll()})")

def memory_kib(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss"):
                fields[name] = int(rest.split()[0])
    return fields["Rss"], fields["Pss"]

def run(program):
    while x.XPending(display):  # what earlier runs left behind
        x.XNextEvent(display, (c_long * 24)())
    start = time.perf_counter()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = wait_for_map(child)
        time.sleep(2)
        if child.poll() is not None:
            sys.exit(f"{program} ended while idle (exit status {child.returncode})")
        rss, pss = memory_kib(child.pid)
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()
    return (shown - start) * 1000, rss / 1024, pss / 1024

names = list(programs)
for name in names:  # warm the caches; not counted
    run(programs[name])
results = {name: [] for name in names}
for round in range(runs):
    for name in (names if round % 2 == 0 else names[::-1]):
        results[name].append(run(programs[name]))

medians = {name: [statistics.median(r[i] for r in rows) for i in range(3)] for name, rows in results.items()}
for name, (ms, rss, pss) in medians.items():
    print(f"{name:8} start-up {ms:6.1f} ms   idle resident {rss:6.1f} MiB   proportional {pss:6.1f} MiB"
          f"   (medians of {runs})")
z, m = medians["zelvio"], medians["minimal"]
# Each round runs both programs one after the other, so the ratio within a round is free of the machine's drift.
paired = [zr[0] / mr[0] for zr, mr in zip(results["zelvio"], results["minimal"])]
quartiles = statistics.quantiles(paired, n=4)
print(f"start-up ratio of the medians {z[0] / m[0]:.2f}; median of the {runs} paired ratios"
      f" {statistics.median(paired):.2f} (quartiles {quartiles[0]:.2f} to {quartiles[2]:.2f})")
print(f"start-up ratio zelvio/minimal {statistics.median(paired):.2f} (goal at most 1.5)")
print(f"idle resident ratio zelvio/minimal {z[1] / m[1]:.2f} (goal at most 1.3)")
print(f"idle proportional ratio zelvio/minimal {z[2] / m[2]:.2f} (goal at most 1.3)")
