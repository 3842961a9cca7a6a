#!/usr/bin/env python3
"""Start-up of the application: from spawning `kovaldi --startup-report GAME` to its first
painted board, and its resident memory then, which the application reports itself. Runs
under one Xvfb server (started here through xvfb-run when there is no display), ten runs,
prints the minimum and the median of each figure. GAME "-" starts without a file (the
untitled game the application opens by itself).

Usage: app_startup.py KOVALDI [GAME.sgf | -] [RUNS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(kovaldi, game, env):
    start = time.monotonic_ns()
    files = [] if game == "-" else [game]
    out = subprocess.run([kovaldi, "--startup-report"] + files, env=env, capture_output=True, text=True, timeout=60)
    for line in out.stdout.splitlines():
        words = line.split()
        if len(words) == 4 and words[0] == "first-paint-ns" and words[2] == "rss-kb":
            return (int(words[1]) - start) / 1e9, int(words[3]) / 1024.0
    raise RuntimeError("no start-up report: exit %d\n%s" % (out.returncode, out.stderr))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    kovaldi = os.path.abspath(sys.argv[1])
    game = sys.argv[2] if len(sys.argv) > 2 else "build/sgf-corpus/goban/M-70-6.sgf"
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    if not os.environ.get("DISPLAY") and not os.environ.get("KV_UNDER_XVFB"):
        env = dict(os.environ, KV_UNDER_XVFB="1")
        game = game if game == "-" else os.path.abspath(game)
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                                os.path.abspath(__file__), kovaldi, game, str(runs)], env=env)
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        env.pop("QT_QPA_PLATFORM", None)
        one_run(kovaldi, game, env)  # settings folder and font caches made once, not measured
        seconds, megabytes = [], []
        for _ in range(runs):
            s, m = one_run(kovaldi, game, env)
            seconds.append(s)
            megabytes.append(m)
    print("start to first painted board (%s, %d runs): min %.3f s, median %.3f s"
          % ("no file" if game == "-" else os.path.basename(game), runs, min(seconds), statistics.median(seconds)))
    print("resident memory then: min %.1f MB, median %.1f MB" % (min(megabytes), statistics.median(megabytes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
