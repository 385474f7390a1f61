"""A private desktop session with the Orca screen reader, for the walk tests.

Xvfb on a free display, a window manager (openbox unless told otherwise), a
session bus of its own (which starts the accessibility bus),
speech-dispatcher with its dummy output module and libao's null driver (no
sound card needed), and Orca with its debug log, from which every utterance
is read. Nothing of the user's own settings is read or written: HOME and the
XDG folders point into a folder of the run.

Each step waits on what Orca's log tells, never on time: Orca has handled
the release of every key the step pressed, its queue of the program's events
is empty and each event and command it took has been handled to its end,
and what the step waits for (an utterance, a record of the program's trace,
the program's end) is there; all within a generous limit.

Orca starts only when no other process of the same user is named "orca",
anywhere on the machine (its start-up runs `pgrep -u UID -x orca`, whatever
the display, bus or session), so the walk holds a lock that every run of
this user shares for its screen reader, and says why it cannot start when an
Orca that is not a walk's (the user's own screen reader) is running.
"""

import ctypes
import fcntl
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

REQUIRED = ["Xvfb", "dbus-daemon", "xdotool", "xprop", "orca", "speech-dispatcher"]

# The window managers a walk can run under, as a user's session starts them
# (their own default settings: the run's private XDG folders hide the user's).
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
}

# The lock every run of this user takes for its screen reader (the same file
# `flock` takes by hand around anything else that starts Orca).
LOCK = "/tmp/zeph-screen-reader-%d.lock" % os.getuid()

MODIFIERS = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "Meta_L", "Meta_R", "Super_L",
             "Super_R", "ISO_Level3_Shift", "Caps_Lock", "Num_Lock"}
KEY_BLOCK = re.compile(r"^(vvvvv|\^\^\^\^\^) (PROCESS|CONSUME) ATSPI_KEY_(PRESSED|RELEASED)_EVENT: '(.*)' \(\d+\)")


class CannotRun(Exception):
    """A condition the walk needs cannot be met here: the test is skipped, saying why."""


def missing_tools(window_manager="openbox"):
    out = [t for t in REQUIRED if shutil.which(t) is None]
    if window_manager != "none" and shutil.which(WINDOW_MANAGERS[window_manager][0]) is None:
        out.append(WINDOW_MANAGERS[window_manager][0])
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_dummy"):
        out.append("sd_dummy")
    return out


def wait_for(pred, timeout, step=0.05):
    """Polls `pred` until it holds, at most `timeout` seconds."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if pred():
            return True
        time.sleep(step)
    return pred()


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip() or "?"
    except OSError:
        return "?"


def _ancestors():
    out, pid = set(), os.getppid()
    while pid > 1 and pid not in out:
        out.add(pid)
        try:
            with open("/proc/%d/stat" % pid) as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            break
    return out


def _lock_holders(st):
    """The processes that hold a flock on the file of `st`, from /proc/locks."""
    holders = []
    try:
        with open("/proc/locks") as f:
            for line in f:
                parts = line.split()
                if len(parts) < 6 or "->" in parts or parts[1] != "FLOCK":
                    continue
                major, minor, inode = parts[5].split(":")
                if (int(inode) == st.st_ino and int(major, 16) == os.major(st.st_dev)
                        and int(minor, 16) == os.minor(st.st_dev)):
                    holders.append(int(parts[4]))
    except (OSError, ValueError):
        pass
    return holders


def hold_screen_reader(limit=1500, say=print):
    """Takes the user's screen-reader lock, waiting for another run to give it
    back (saying who holds it every 10 seconds). Gives the open file that
    holds it, or None when a process this one runs under holds it already
    (`flock LOCK ctest ...`)."""
    fd = os.open(LOCK, os.O_RDONLY | os.O_CREAT, 0o644)
    st = os.fstat(fd)
    if st.st_uid != os.getuid():
        os.close(fd)
        raise CannotRun("%s belongs to another user" % LOCK)
    start = time.monotonic()
    said = start - 10
    while True:
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return fd
        except BlockingIOError:
            pass
        holders = _lock_holders(st)
        if set(holders) & _ancestors():
            os.close(fd)
            return None
        now = time.monotonic()
        if now - start > limit:
            os.close(fd)
            raise RuntimeError("the screen reader lock %s was not given back in %d s; held by %s" % (
                LOCK, limit, ", ".join("%d (%s)" % (p, _command_line(p)) for p in holders) or "?"))
        if now - said >= 10:
            said = now
            say("waiting for the screen reader lock %s (%d s), held by %s" % (
                LOCK, now - start, ", ".join("%d (%s)" % (p, _command_line(p)) for p in holders) or "?"),
                flush=True)
        time.sleep(0.2)


def _die_with_parent():
    # The session's processes end with the walk, even when it is killed
    # (a ctest time-out): an Orca left running would stop every later one.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class OrcaLog:
    """Orca's debug log as it grows, and what it tells of Orca's work."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = ""
        self.lines = []
        self.queued = self.dequeued = 0
        self.open_blocks = 0  # events, keys and commands being handled
        self.consumes_due = self.consumes_run = 0
        self.releases = []  # (line index, key) of each key release Orca handled
        self.pressed_block = None  # the press being handled: whether Orca takes it

    def update(self):
        if self.file is None:
            try:
                self.file = open(self.path, encoding="utf-8", errors="replace")
            except FileNotFoundError:
                return
        data = self.file.read()
        if not data:
            return
        data = self.partial + data
        lines = data.split("\n")
        self.partial = lines.pop()
        for line in lines:
            self._take(line)

    def _take(self, line):
        self.lines.append(line)
        if "EVENT MANAGER: Queueing " in line:
            self.queued += 1
        elif "EVENT MANAGER: Dequeued " in line:
            self.dequeued += 1
        elif line.startswith("vvvvv PROCESS OBJECT EVENT"):
            self.open_blocks += 1
        elif line.startswith("^^^^^ PROCESS OBJECT EVENT"):
            self.open_blocks -= 1
        elif "- CONSUME:  True" in line and self.pressed_block is not None:
            # Orca takes this key press: its command runs a moment later,
            self.pressed_block = True
        elif "- CONSUMED: False" in line and self.pressed_block is not None:
            # unless it finds none to run.
            self.pressed_block = False
        else:
            m = KEY_BLOCK.match(line)
            if not m:
                return
            opening, kind, what, key = m.group(1) == "vvvvv", m.group(2), m.group(3), m.group(4)
            self.open_blocks += 1 if opening else -1
            if kind == "CONSUME" and opening:
                self.consumes_run += 1
            elif kind == "PROCESS" and what == "PRESSED":
                if opening:
                    self.pressed_block = False
                else:
                    self.consumes_due += 1 if self.pressed_block else 0
                    self.pressed_block = None
            elif kind == "PROCESS" and what == "RELEASED" and not opening and key not in MODIFIERS:
                self.releases.append((len(self.lines), key))

    def idle(self):
        """Orca has handled everything it was given: no event waits in its
        queue, nothing is being handled, every command it took has run."""
        return (self.queued == self.dequeued and self.open_blocks == 0 and self.consumes_run >= self.consumes_due
                and self.pressed_block is None)

    def releases_since(self, mark):
        return sum(1 for at, _ in self.releases if at > mark)

    def said_since(self, mark):
        text = "\n".join(self.lines[mark:])
        return [" ".join(m.group(1).split()) for m in SPEECH.finditer(text)]

    def text(self):
        return "\n".join(self.lines)


class Session:
    def __init__(self, folder, window_manager="openbox"):
        self.folder = folder
        self.window_manager = window_manager
        self.procs = []
        self.lock = None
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
        self.log_path = os.path.join(folder, "orca.log")
        self.log = OrcaLog(self.log_path)
        self.mark = 0  # the log's lines heard so far
        self.keys_due = 0  # key releases pressed since then

    # ---- the session ----
    @staticmethod
    def other_orcas():
        """Orca's own check at its start: any process of this user named orca."""
        r = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE,
                           stdin=subprocess.DEVNULL, text=True)
        return [int(p) for p in r.stdout.split()]

    def start(self):
        self.lock = hold_screen_reader()
        # Under the lock no other walk runs; an Orca still there is someone
        # else's (the user's own screen reader), or one that is ending.
        if not wait_for(lambda: not self.other_orcas(), 60, step=0.5):
            raise CannotRun("Orca starts once per user on the machine, and another Orca of this user runs "
                            "(%s)" % ", ".join("%d: %s" % (p, _command_line(p)) for p in self.other_orcas()))
        self._start_x()
        if self.window_manager != "none":
            self._start_window_manager()
        r, w = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % w], pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()
        self.orca = self._spawn(["orca", "--debug-file=" + self.log_path])
        # Orca is ready once it listens to the registry and has seen itself
        # come onto the desktop (its key listeners are registered before
        # that), and has handled what came meanwhile.
        if not self._until(lambda: "[application | orca]" in self.log.text() and self.log.idle(), 90):
            if self.orca.poll() is not None:
                out = open(os.path.join(self.folder, "orca.out"), errors="replace").read()
                if "already running" in out:
                    raise CannotRun("Orca refused to start beside another Orca of this user: " + out.strip())
            raise RuntimeError("Orca did not start:\n" + self.log.text()[-3000:])
        self.mark = len(self.log.lines)

    def _start_x(self):
        # Xvfb picks a free display itself and writes its number to the pipe;
        # a server that lost a race for a number to another one is started again.
        for _ in range(5):
            r, w = os.pipe()
            server = self._spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                 pass_fds=(w,))
            os.close(w)
            with os.fdopen(r) as f:
                number = f.readline().strip()
            # The number is the server's once it answers there: one that lost
            # a race for it to another server ends instead.
            if number:
                self.env["DISPLAY"] = ":" + number
                if wait_for(lambda: server.poll() is not None or self._answers(), 20) and server.poll() is None:
                    return
            if server.poll() is None:
                server.kill()
            server.wait()
        raise RuntimeError("Xvfb did not start")

    def _answers(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTED"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=20)
        return r.returncode == 0

    def _start_window_manager(self):
        # On a loaded machine it can find the display busy as it starts and
        # end at once; it is then started again.
        for _ in range(3):
            if self._start_window_manager_once():
                return
        argv = WINDOW_MANAGERS[self.window_manager]
        raise RuntimeError("%s did not start (see %s.out)" % (argv[0], os.path.join(self.folder, argv[0])))

    def _start_window_manager_once(self):
        argv = WINDOW_MANAGERS[self.window_manager]
        wm = self._spawn(argv)

        # It has taken the screen once it lists the windows it manages (none
        # yet) on the root, the last step of its start; a window mapped
        # before that can be lost.
        def managing():
            r = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True, timeout=20)
            return "window id #" in r.stdout or wm.poll() is not None

        return wait_for(managing, 30, step=0.1) and wm.poll() is None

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
        if self.lock is not None:
            os.close(self.lock)
            self.lock = None

    def _spawn(self, argv, env=None, pass_fds=()):
        p = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                             stdout=open(os.path.join(self.folder, os.path.basename(argv[0]) + ".out"), "ab"),
                             stderr=subprocess.STDOUT, pass_fds=pass_fds, start_new_session=True,
                             preexec_fn=_die_with_parent)
        self.procs.append(p)
        return p

    # ---- the keyboard and the speech ----
    def key(self, *keys):
        """Presses the keys (xdotool's names, "shift+Tab" for a chord)."""
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), env=self.env, check=True, timeout=20,
                       stdin=subprocess.DEVNULL)
        self.keys_due += sum(1 for k in keys for part in k.split("+") if part.lower() not in
                             ("shift", "ctrl", "control", "alt", "super", "meta"))

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True, timeout=20,
                       stdin=subprocess.DEVNULL)
        self.keys_due += len(text)

    def windows(self, title):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True,
                           timeout=20)
        return r.stdout.split()

    def focus_window(self, title, newest=False, before=()):
        """Gives the keyboard to the window of this title (with `newest`, to
        the one that is not among `before`, once it is shown), as a window
        manager would."""
        if newest:
            found = []
            wait_for(lambda: found.extend(w for w in self.windows(title) if w not in before) or found, 30, 0.1)
            target = found[-1] if found else None
        else:
            shown = self.windows(title)
            target = shown[0] if shown else None
        if target:
            subprocess.run(["xdotool", "windowfocus", "--sync", target], env=self.env, check=False, timeout=30,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    def focused_window(self):
        r = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True, timeout=20)
        return r.stdout.strip()

    def wait_focus(self, title, before=(), limit=30):
        """Waits until the keyboard is on a shown window of this title (one
        not among `before`), as the window manager gives it; a user types
        only then."""
        return wait_for(lambda: any(w == self.focused_window() for w in self.windows(title) if w not in before),
                        limit, 0.05)

    def _until(self, cond, limit):
        end = time.monotonic() + limit
        while True:
            self.log.update()
            if cond():
                return True
            if time.monotonic() > end:
                return False
            time.sleep(0.02)

    def pending(self):
        self.log.update()
        return self.log.said_since(self.mark)

    def heard(self, until=None, limit=30, keys=True, quiet=None, timeout=None):
        """What Orca said since the last call, once Orca has handled every key
        pressed since then (unless `keys` is false: the program ended on one)
        and all that followed, and `until` (given what was said) holds; what
        was said by then when `limit` (or `timeout`) seconds pass first. A
        step whose answer the program gives later than the key (a window
        that opens, results announced once drawn) names it with `until`.
        `quiet` is taken and left: no quiet period is waited for."""
        del quiet
        limit = timeout or limit

        def done():
            if keys and self.log.releases_since(self.mark) < self.keys_due or not self.log.idle():
                return False
            return until is None or until(self.log.said_since(self.mark))

        self._until(done, limit)
        said = self.log.said_since(self.mark)
        self.mark = len(self.log.lines)
        self.keys_due = 0
        return said
