#!/usr/bin/env python3
"""Turns a long tool's output into progress lines, for the scripts' stages.

    COMMAND 2>&1 | scripts/lib/quiet.py build|ctest LOG

Every line goes to LOG whole. On the terminal: a progress line at most every
10 seconds (and at the end), and every line that is not routine progress as
it comes: warnings, errors, a failed test's output, ctest's closing lines.
With QUIET_LAZY_HEADER set, nothing at all is shown for a build with nothing
to do; else that header comes first, and "done in" with the time at the end.
"""
import os
import re
import sys
import time

mode, log_path = sys.argv[1], sys.argv[2]
started = time.monotonic()
last_shown = started
BUILD_STEP = re.compile(r"^\[(\d+)/(\d+)\] ")
# "12/408 Test  #12: Suite.Name ...   Passed    0.02 sec" (a name may hold blanks).
TEST_DONE = re.compile(r"^\s*(\d+)/(\d+) Test\s+#\d+: .*?(\S+)\s+[0-9.]+ sec$")
TEST_START = re.compile(r"^\s*Start\s+\d+: ")
# The program's own word as it draws the package's screenshot is routine too.
ROUTINE = re.compile(
    r"^(Test project |Internal ctest changing into directory|ninja: no work to do"
    r"|zeph: running headless with the input script \S*/desktop/screenshot\.script$)"
)
GLOB_CHECK = re.compile(r"^\[\d+/\d+\] Re-checking globbed directories")
lazy_header = os.environ.get("QUIET_LAZY_HEADER", "")
shown_any = False
state = {"done": 0, "total": 0, "failed": 0, "skipped": 0}


def show(line):
    global shown_any, lazy_header
    if lazy_header:
        sys.stdout.write(lazy_header + "\n")
        lazy_header = ""
    shown_any = True
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


last_line = [""]


def progress(final=False):
    global last_shown
    now = time.monotonic()
    if not final and now - last_shown < 10:
        return
    last_shown = now
    done, total = state["done"], state["total"]
    if total == 0 or (final and last_line[0].startswith("%d/%d" % (done, total))):
        return
    last_line[0] = "%d/%d" % (done, total)
    pct = 100 * done // total
    if mode == "build":
        show("   building: %d%% (%d of %d steps), %ds" % (pct, done, total, now - started))
    else:
        extra = ""
        if state["failed"]:
            extra += ", %d failed" % state["failed"]
        if state["skipped"]:
            extra += ", %d skipped" % state["skipped"]
        show("   testing: %d of %d tests%s, %ds" % (done, total, extra, now - started))


with open(log_path, "w", encoding="utf-8", errors="replace") as log:
    for raw in sys.stdin:
        log.write(raw)
        log.flush()
        line = raw.rstrip("\n")
        if mode == "build":
            if GLOB_CHECK.match(line):
                continue
            m = BUILD_STEP.match(line)
            if m:
                state["done"], state["total"] = int(m.group(1)), int(m.group(2))
                if lazy_header:
                    show("   (the whole output: %s)" % log_path)
                progress()
                continue
        else:
            m = TEST_DONE.match(line)
            if m:
                state["done"], state["total"] = int(m.group(1)), int(m.group(2))
                verdict = m.group(3)
                if verdict == "Passed":
                    progress()
                    continue
                if verdict.endswith("Skipped") or "Disabled" in verdict:
                    state["skipped"] += 1
                    progress()
                    continue
                state["failed"] += 1
                show(line)
                continue
            if TEST_START.match(line):
                continue
        if ROUTINE.match(line) or not line.strip():
            continue
        show(line)
if shown_any or not os.environ.get("QUIET_LAZY_HEADER"):
    progress(final=True)
if shown_any and os.environ.get("QUIET_LAZY_HEADER"):
    show("   done in %ds" % (time.monotonic() - started))
