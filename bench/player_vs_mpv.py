"""Plays a stream with Zelvio's player core and with mpv at the same time and prints the CPU time and the peak
memory of each. Usage: player_vs_mpv.py SECONDS URL BENCH_PLAYER (run by bench/player_vs_mpv.sh with its peers)."""
import os, subprocess, sys

seconds, url, bench = sys.argv[1], sys.argv[2], sys.argv[3]
commands = {
    "zelvio": [bench, url, seconds],
    "mpv": ["mpv", "--no-config", "--load-scripts=no", "--ytdl=no", "--no-video", "--really-quiet",
            "--length=" + seconds, url],
}
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
children = {name: subprocess.Popen(command, env=env, stderr=subprocess.DEVNULL) for name, command in commands.items()}
usage = {}
try:
    for name, child in children.items():
        _, status, rusage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        usage[name] = (rusage.ru_utime + rusage.ru_stime, rusage.ru_maxrss / 1024)
finally:
    for child in children.values():
        if child.returncode is None:
            child.kill()
            child.wait()
for name, child in children.items():
    if child.returncode != 0:
        sys.exit(f"{name} exited with {child.returncode}")
for name, (cpu, rss) in usage.items():
    print(f"{name:7} cpu {cpu:6.2f} s over {seconds} s   peak memory {rss:6.1f} MiB")
print(f"cpu ratio zelvio/mpv {usage['zelvio'][0] / usage['mpv'][0]:.2f} (goal at most 1.2)")
print(f"memory ratio zelvio/mpv {usage['zelvio'][1] / usage['mpv'][1]:.2f} (goal at most 1.5)")
