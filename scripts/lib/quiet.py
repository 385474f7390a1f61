#!/usr/bin/env python3
"""Turns a long tool's output into progress lines, for the scripts' stages.

    COMMAND 2>&1 | [QUIET_WHAT=NAME] scripts/lib/quiet.py build|ctest|plain|silent LOG

Every line goes to LOG whole. On the terminal: every line that is not
routine progress as it comes (warnings, errors, a failed test's output,
ctest's closing lines), and a progress line every 10 seconds whatever the
tool prints meanwhile, so that a stage is never silent for long: how far a
build is, how many tests ran and which ones are still running and for how
long, or (plain, every line shown indented; silent, only CMake's errors and
warnings shown) that NAME is still at work. With QUIET_LAZY_HEADER set,
nothing at all is shown for a build with nothing to do; else that header
comes first, and "done in" with the time at the end.
"""
import os
import queue
import re
import sys
import threading
import time

mode, log_path = sys.argv[1], sys.argv[2]
what = os.environ.get("QUIET_WHAT", "it")
EVERY = 10  # seconds between progress lines
LONG = 5  # a test running this long is named in them
started = time.monotonic()
BUILD_STEP = re.compile(r"^\[(\d+)/(\d+)\] ")
# "12/408 Test  #12: Suite.Name ...   Passed    0.02 sec" (a name may hold blanks).
TEST_DONE = re.compile(r"^\s*(\d+)/(\d+) Test\s+#(\d+): .*?(\S+)\s+[0-9.]+ sec$")
TEST_START = re.compile(r"^\s*Start\s+(\d+): (.*)$")
# The program's own word as it draws the package's screenshot is routine too,
# and so is lintian's on being run as root.
ROUTINE = re.compile(
    r"^(Test project |Internal ctest changing into directory|ninja: no work to do"
    r"|zeph: running headless with the input script \S*/desktop/screenshot\.script$"
    r"|running with root privileges)"
)
CMAKE_SAYS = re.compile(r"^CMake (Error|Warning|Deprecation)")
GLOB_CHECK = re.compile(r"^\[\d+/\d+\] Re-checking globbed directories")
lazy_header = os.environ.get("QUIET_LAZY_HEADER", "")
shown_any = False
state = {"done": 0, "total": 0, "failed": 0, "skipped": 0}
running = {}  # test number: (name, when it started)
# The last line shown, by this or by the script around it (ZEPH_PROGRESS_CLOCK).
CLOCK = os.environ.get("ZEPH_PROGRESS_CLOCK", "")


def clock_read():
    try:
        return started - max(0.0, time.time() - os.stat(CLOCK).st_mtime)
    except OSError:
        return started


def clock_touch():
    try:
        os.utime(CLOCK)
    except OSError:
        pass


last_shown = [clock_read() if CLOCK else started]
last_progress = [""]


def show(line):
    global shown_any, lazy_header
    if lazy_header:
        sys.stdout.write(lazy_header + "\n")
        lazy_header = ""
    shown_any = True
    sys.stdout.write(line + "\n")
    sys.stdout.flush()
    last_shown[0] = time.monotonic()
    if CLOCK:
        clock_touch()


def progress_line(now):
    done, total = state["done"], state["total"]
    elapsed = now - started
    if mode == "build":
        if total == 0:
            return None
        return "   building: %d%% (%d of %d steps), %ds" % (100 * done // total, done, total, elapsed)
    if mode in ("plain", "silent"):
        return "   %s: still at work, %ds" % (what, elapsed)
    extra = ""
    if state["failed"]:
        extra += ", %d failed" % state["failed"]
    if state["skipped"]:
        extra += ", %d skipped" % state["skipped"]
    line = "   testing: %d of %d tests%s, %ds" % (done, total or len(running) + done, extra, elapsed)
    # The tests that have run for a while, which a newcomer would otherwise
    # take for a hang.
    longest = sorted((r for r in running.values() if now - r[1] >= LONG), key=lambda r: r[1])
    if longest:
        names = ["%s (%ds)" % (name, now - t0) for name, t0 in longest[:4]]
        if len(longest) > 4:
            names.append("%d more" % (len(longest) - 4))
        line += "; still running: " + ", ".join(names)
    return line


def tick(final=False):
    now = time.monotonic()
    if not final and now - last_shown[0] < EVERY:
        return
    if final and mode in ("plain", "silent"):
        return
    line = progress_line(now)
    if line is None:
        return
    if final:
        line = line.split("; still running:")[0]
        if line.rsplit(", ", 1)[0] == last_progress[0].rsplit(", ", 1)[0]:
            return  # the last progress line said it already
    last_progress[0] = line
    show(line)


def take(line, log):
    log.write(line)
    log.flush()
    line = line.rstrip("\n")
    if mode == "build":
        if GLOB_CHECK.match(line):
            return
        m = BUILD_STEP.match(line)
        if m:
            state["done"], state["total"] = int(m.group(1)), int(m.group(2))
            if lazy_header:
                show("   (the whole output: %s)" % log_path)
            tick()
            return
    elif mode == "ctest":
        m = TEST_START.match(line)
        if m:
            # A parameterised case's name without the dump of its parameter.
            running[m.group(1)] = (m.group(2).split("  # ")[0].strip(), time.monotonic())
            return
        m = TEST_DONE.match(line)
        if m:
            state["done"], state["total"] = int(m.group(1)), int(m.group(2))
            running.pop(m.group(3), None)
            verdict = m.group(4)
            if verdict == "Passed":
                tick()
                return
            if verdict.endswith("Skipped") or "Disabled" in verdict:
                state["skipped"] += 1
                tick()
                return
            state["failed"] += 1
            show(line)
            return
    if mode == "silent":
        # CMake's complaints, each up to the blank line that ends it.
        if CMAKE_SAYS.match(line):
            state["complaint"] = True
        elif not line.strip():
            state["complaint"] = False
        if state.get("complaint"):
            show(line)
        return
    if ROUTINE.match(line) or not line.strip():
        return
    show("   " + line if mode == "plain" else line)


def main():
    lines = queue.Queue()

    def read():
        for raw in sys.stdin:
            lines.put(raw)
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    with open(log_path, "w", encoding="utf-8", errors="replace") as log:
        while True:
            try:
                raw = lines.get(timeout=1)
            except queue.Empty:
                # A build with nothing to do says nothing at all.
                if not (os.environ.get("QUIET_LAZY_HEADER") and not shown_any):
                    tick()
                continue
            if raw is None:
                break
            take(raw, log)
    if shown_any or not os.environ.get("QUIET_LAZY_HEADER"):
        tick(final=True)
    if shown_any and os.environ.get("QUIET_LAZY_HEADER"):
        show("   done in %ds" % (time.monotonic() - started))


main()
