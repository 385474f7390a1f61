"""A private desktop session with the Orca screen reader, for the walk tests.

Xvfb on a free display, a session bus of its own (which starts the
accessibility bus), speech-dispatcher with its dummy output module and
libao's null driver (no sound card needed), and Orca with its debug log,
from which every utterance is read. Nothing of the user's own settings is
read or written: HOME and the XDG folders point into a folder of the run.
"""

import os
import re
import shutil
import signal
import subprocess
import time

# One utterance: it may hold line breaks, and ends with its voice settings.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{[^\n]*\}\]?\s*$", re.S | re.M)

SPEECHD_CONF = """AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
"""

# The debug log is written through a buffer; Orca's documented start-up
# hook makes it line-buffered so that the walk can wait on what is said.
CUSTOMIZATIONS = """import orca.debug as _debug
if _debug.debugFile:
    _debug.debugFile.flush()
    _debug.debugFile = open(_debug.debugFile.name, "a", buffering=1)
"""

SETTINGS = """{"general": {"enableSpeech": true, "speechServerFactory": "orca.speechdispatcherfactory",
 "enableTutorialMessages": false, "enableBraille": false, "enableKeyEcho": false,
 "enableEchoByCharacter": false, "enableEchoByWord": false, "firstStart": false,
 "verbalizePunctuationStyle": 3,
 "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"],
 "profile": ["Default", "default"]},
 "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}}
"""

REQUIRED = ["Xvfb", "dbus-daemon", "xdotool", "orca", "speech-dispatcher"]


def missing_tools():
    out = [t for t in REQUIRED if shutil.which(t) is None]
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_dummy"):
        out.append("sd_dummy")
    return out


def _free_display():
    for n in range(120, 400):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return ":%d" % n
    raise RuntimeError("no free X display")


def wait_for(pred, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if pred():
            return True
        time.sleep(step)
    return pred()


class Session:
    def __init__(self, folder):
        self.folder = folder
        self.procs = []
        home = os.path.join(folder, "home")
        self.env = dict(os.environ)
        for k in ["DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "GTK_MODULES", "NO_AT_BRIDGE"]:
            self.env.pop(k, None)
        self.env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(folder, "run"),
            "LC_ALL": "C.UTF-8",
            "LANGUAGE": "C",
            "GDK_BACKEND": "x11",
        })
        for d in ["XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"]:
            os.makedirs(self.env[d], mode=0o700, exist_ok=True)
        os.makedirs(os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher"), exist_ok=True)
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        orca_dir = os.path.join(self.env["XDG_DATA_HOME"], "orca")
        os.makedirs(orca_dir, exist_ok=True)
        with open(os.path.join(orca_dir, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        with open(os.path.join(orca_dir, "user-settings.conf"), "w") as f:
            f.write(SETTINGS)
        self.log = os.path.join(folder, "orca.log")
        self.read_lines = 0

    # ---- the session ----
    @staticmethod
    def other_orcas():
        r = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE,
                           stdin=subprocess.DEVNULL, text=True)
        return r.stdout.split()

    def start(self):
        # Orca refuses to start beside another Orca of the same user; one
        # started by another test (or a user) is waited out.
        if not wait_for(lambda: not self.other_orcas(), 900, step=1.0):
            raise RuntimeError("another Orca of this user runs: " + " ".join(self.other_orcas()))
        display = _free_display()
        self._spawn(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"])
        self.env["DISPLAY"] = display
        if not wait_for(lambda: os.path.exists("/tmp/.X11-unix/X" + display[1:]), 20):
            raise RuntimeError("Xvfb did not start")
        # ZEPH_WALK_WINDOW_MANAGER=openbox (or metacity) runs the session
        # under that window manager, ready once it marks the root window.
        wm = os.environ.get("ZEPH_WALK_WINDOW_MANAGER")
        if wm:
            self._spawn([wm, "--sm-disable"])
            if not wait_for(self._window_manager_ready, 20):
                raise RuntimeError(wm + " did not start")
        r, w = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % w], pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()
        orca = self._spawn(["orca", "--debug-file=" + self.log])
        self.orca = orca
        # Orca is ready once it listens to the registry and has seen itself
        # come onto the desktop; its key listeners are registered before that.
        if not wait_for(lambda: "[application | orca]" in self._text(), 60):
            raise RuntimeError("Orca did not start:\n" + self._text()[-3000:])
        self.settle(quiet=1.0, timeout=10)
        self.read_lines = len(self._lines())

    def _window_manager_ready(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
        return "window id" in r.stdout

    def launch(self, argv, env=None):
        e = dict(self.env)
        e.update(env or {})
        return self._spawn(argv, env=e)

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()

    def _spawn(self, argv, env=None, pass_fds=()):
        p = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                             stdout=open(os.path.join(self.folder, os.path.basename(argv[0]) + ".out"), "ab"),
                             stderr=subprocess.STDOUT, pass_fds=pass_fds, start_new_session=True)
        self.procs.append(p)
        return p

    # ---- the keyboard and the speech ----
    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80"] + list(keys), env=self.env, check=True, timeout=20,
                       stdin=subprocess.DEVNULL)

    def focus_window(self, title, newest=False):
        """Gives the keyboard to the window of this title (the last made of
        them with `newest`), as a window manager would."""
        if newest:
            time.sleep(1.0)  # the new window is mapped; nothing in Orca's log tells when
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync",
                        "%@" if newest else "%1"], env=self.env, check=False, timeout=30,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "120", text], env=self.env, check=True, timeout=20,
                       stdin=subprocess.DEVNULL)

    def _text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def _lines(self):
        return self._text().splitlines()

    def settle(self, quiet=1.2, timeout=15, until=None):
        """Waits until Orca has said nothing new for `quiet` seconds (and,
        with `until`, something said holds it), at most `timeout`."""
        end = time.monotonic() + timeout
        last = len(self._lines())
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            n = len(self._lines())
            if n != last:
                last, since = n, time.monotonic()
                continue
            if time.monotonic() - since >= quiet and (until is None or until(self.pending())):
                return True
        return False

    def _said(self, lines):
        return [" ".join(m.group(1).split()) for m in SPEECH.finditer("\n".join(lines))]

    def pending(self):
        return self._said(self._lines()[self.read_lines:])

    def heard(self, quiet=1.2, timeout=15, until=None):
        """What Orca said since the last call, once it has gone quiet."""
        self.settle(quiet, timeout, until)
        lines = self._lines()
        said = self._said(lines[self.read_lines:])
        self.read_lines = len(lines)
        return said
