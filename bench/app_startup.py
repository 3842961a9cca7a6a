#!/usr/bin/env python3
"""Start-up of the application: from spawning `kovaldi --startup-report GAME` to its first
painted board, and its resident memory then, which the application reports itself; and,
seen from the X server the same way for the application and for `cgoban` (Debian's
package, when installed; runs alternate in one session), from spawning to the window
being mapped and to its last drawing (the screen then quiet for 0.3 s, or the
application ended after its report). Runs under one Xvfb server (started here through
scripts/with-xvfb when there is no display), ten runs each, prints the minimum and the median of each figure. GAME "-"
starts without a file (the untitled game the application opens by itself; cgoban's
control window).

Usage: app_startup.py KOVALDI [GAME.sgf | -] [RUNS]"""
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CGOBAN = "/usr/games/cgoban"
MAP_NOTIFY = 19
# A window counts as drawn once the screen has had no drawing for this long.
QUIET_NS = 300 * 10**6
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapWatch:
    """The X server's MapNotify events for windows made children of the root (no window
    manager runs under Xvfb, so these are the top-level windows)."""

    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XFlush(self.display)
        self.fd = self.x11.XConnectionNumber(self.display)
        self.event = (ctypes.c_long * 24)()
        # Every drawing on the screen, as the damage extension reports it on the root window.
        damage = ctypes.cdll.LoadLibrary("libXdamage.so.1")
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        damage.XDamageCreate.restype = ctypes.c_ulong
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no damage extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's first event
        damage.XDamageCreate(self.display, root, 0)  # raw rectangles: an event for every drawing
        self.x11.XFlush(self.display)
        self.last_map = self.last_damage = None

    def drain(self):
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, self.event)
        self.last_map = self.last_damage = None

    def _read(self):
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, self.event)
            kind = ctypes.c_int.from_buffer(self.event).value
            if kind == MAP_NOTIFY:
                self.last_map = time.monotonic_ns()
            elif kind == self.damage_notify:
                self.last_damage = time.monotonic_ns()

    def _wait(self, until_ns):
        left = until_ns - time.monotonic_ns()
        if left > 0:
            select.select([self.fd], [], [], left / 1e9)

    def settle(self, start_ns, quiet_ns, process=None):
        """After a window is mapped, the time of the last map and of the last drawing once
        the screen has been quiet for quiet_ns (or the process has ended)."""
        deadline = start_ns + 60 * 10**9
        while True:
            self._read()
            now = time.monotonic_ns()
            if now > deadline:
                raise RuntimeError("no window settled within a minute")
            ended = process is not None and process.poll() is not None
            if self.last_map is not None:
                last = max(self.last_map, self.last_damage or 0)
                if ended or now - last >= quiet_ns:
                    return self.last_map, self.last_damage or self.last_map
            self._wait(now + 2 * 10**6 if ended or process is not None else now + quiet_ns)


def kovaldi_run(kovaldi, game, env, watch):
    files = [] if game == "-" else [game]
    watch.drain()
    start = time.monotonic_ns()
    process = subprocess.Popen([kovaldi, "--startup-report"] + files, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    # The application ends right after its first paint has been reported.
    mapped, drawn = watch.settle(start, QUIET_NS, process)
    out, err = process.communicate(timeout=60)
    for line in out.splitlines():
        words = line.split()
        if len(words) == 4 and words[0] == "first-paint-ns" and words[2] == "rss-kb":
            return ((int(words[1]) - start) / 1e9, (mapped - start) / 1e9, (drawn - start) / 1e9,
                    int(words[3]) / 1024.0)
    raise RuntimeError("no start-up report: exit %d\n%s" % (process.returncode, err))


def cgoban_run(game, env, watch):
    """Seconds to cgoban's last window mapped and to its last drawing, once the screen has
    been quiet: its control window with no file, and its editor's board for a game."""
    args = [CGOBAN] if game == "-" else [CGOBAN, "-edit", game]
    watch.drain()
    start = time.monotonic_ns()
    # cgoban forks and its first process ends: it runs in a process group of its own, and
    # the whole group is ended afterwards.
    process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        mapped, drawn = watch.settle(start, QUIET_NS)
        return (mapped - start) / 1e9, (drawn - start) / 1e9
    finally:
        end_process_group(process)


def end_process_group(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def summary(values):
    return "min %.3f s, median %.3f s" % (min(values), statistics.median(values))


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
        with_xvfb = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "with-xvfb")
        return subprocess.call([with_xvfb, "--screen", "1280x1024x24", sys.executable,
                                os.path.abspath(__file__), kovaldi, game, str(runs)], env=env)
    peer = os.access(CGOBAN, os.X_OK)
    watch = MapWatch()
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=config)
        env.pop("QT_QPA_PLATFORM", None)
        # Settings folders and font caches made once, not measured.
        kovaldi_run(kovaldi, game, env, watch)
        if peer:
            cgoban_run(game, env, watch)
        painted, mapped, drawn, megabytes, peer_mapped, peer_drawn = [], [], [], [], [], []
        for _ in range(runs):
            p, m, d, mb = kovaldi_run(kovaldi, game, env, watch)
            painted.append(p)
            mapped.append(m)
            drawn.append(d)
            megabytes.append(mb)
            if peer:
                m, d = cgoban_run(game, env, watch)
                peer_mapped.append(m)
                peer_drawn.append(d)
    name = "no file" if game == "-" else os.path.basename(game)
    print("start to first painted board (%s, %d runs): %s" % (name, runs, summary(painted)))
    print("start to window mapped: %s; to its last drawing: %s" % (summary(mapped), summary(drawn)))
    print("resident memory then: min %.1f MB, median %.1f MB" % (min(megabytes), statistics.median(megabytes)))
    if peer:
        print("cgoban (same session, alternating runs), start to window mapped: %s; to its last drawing: %s"
              % (summary(peer_mapped), summary(peer_drawn)))
        print("ratio of medians, to the last drawing: %.2f"
              % (statistics.median(drawn) / statistics.median(peer_drawn)))
    else:
        print("cgoban not installed (apt-get install cgoban): no peer figure")
    return 0


if __name__ == "__main__":
    sys.exit(main())
