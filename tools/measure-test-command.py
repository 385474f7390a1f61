#!/usr/bin/env python3
"""Measures the two commands from a fresh clone, for the README's figures.

    tools/measure-test-command.py [--write] [--keep]

Clones the last commit of this checkout into a new folder that only its
owner may enter (as many a user's home is) and runs `scripts/test.sh` there
twice: on the fresh clone, and again on the unchanged tree; then runs
`scripts/run.sh --version` (the first build of the program) in a second
fresh clone. It prints the README's block
of figures: every stage's time in both runs, the counts of sources and
tests, and the longest time the test command printed nothing; with --write
it puts the block into README.md between its markers. The block says the
conditions: the CPUs, JOBS (passed on; default every CPU) and the load
average when it started. Measure on an idle machine for the figures to
keep. --keep leaves the clone (its build-logs/ hold every stage's output).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- figures: tools/measure-test-command.py writes this block -->"
END = "<!-- end of the figures -->"
STAGES = ["dependencies", "format", "static analysis", "normal build", "normal tests", "sanitizer build",
          "sanitizer tests", "package", "package tests", "all"]


def timed(argv, cwd, env, echo):
    """Runs argv; gives its lines, the seconds it took, the longest gap
    between two lines (and before the first) with the line that ended it,
    and the exit code."""
    start = time.monotonic()
    last = start
    gap = (0.0, "")
    lines = []
    p = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         errors="replace", stdin=subprocess.DEVNULL)
    for line in p.stdout:
        now = time.monotonic()
        gap = max(gap, (now - last, line.strip()))
        last = now
        lines.append(line.rstrip("\n"))
        if echo:
            sys.stdout.write("   | " + line)
            sys.stdout.flush()
    code = p.wait()
    return lines, time.monotonic() - start, max(gap, (time.monotonic() - last, "(the end)")), code


def seconds(text):
    m = re.match(r"(?:(\d+)m )?(\d+)s$", text)
    return int(m.group(1) or 0) * 60 + int(m.group(2))


def duration(s):
    s = int(round(s))
    return "%d min %02d s" % (s // 60, s % 60) if s >= 60 else "%d s" % s


def summary(lines):
    """Each stage's seconds from the test command's summary."""
    times = {}
    for line in lines[next((i for i, l in enumerate(lines) if l.startswith("== summary")), len(lines)):]:
        m = re.match(r"^   (\S.*?)\s{2,}((?:\d+m )?\d+s)$", line)
        # A stage that ran beside the others is named so ("... (beside)").
        name = m.group(1).removesuffix(" (beside)") if m else ""
        if name in STAGES:
            times[name] = seconds(m.group(2))
    return times


def found(pattern, lines, default="?"):
    for line in lines:
        m = re.search(pattern, line)
        if m:
            return m.group(1)
    return default


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--write", action="store_true", help="put the figures into README.md")
    ap.add_argument("--keep", action="store_true", help="keep the clone")
    ap.add_argument("--quiet", action="store_true", help="do not echo the commands' output")
    a = ap.parse_args()

    jobs = os.environ.get("JOBS", str(os.cpu_count()))
    env = dict(os.environ, JOBS=jobs)
    env.pop("ZEPH_LOGS", None)
    load = os.getloadavg()[0]
    parent = tempfile.mkdtemp(prefix="zeph-measure-")
    os.chmod(parent, 0o700)
    clone = os.path.join(parent, "zeph")
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                            text=True, check=True).stdout.strip()
    print("measuring %s in %s with JOBS=%s (load average %.1f)" % (commit, parent, jobs, load), flush=True)

    try:
        subprocess.run(["git", "clone", "-q", ROOT, clone], check=True)
        runs = []
        for name in ("a fresh clone", "the unchanged tree"):
            print("== scripts/test.sh (%s)" % name, flush=True)
            lines, total, gap, code = timed([os.path.join(clone, "scripts", "test.sh")], clone, env, not a.quiet)
            if code != 0:
                sys.exit("test.sh failed on %s; its output is in %s/build-logs/" % (name, clone))
            runs.append((lines, total, gap))
        other = os.path.join(parent, "zeph-run")
        subprocess.run(["git", "clone", "-q", ROOT, other], check=True)
        print("== scripts/run.sh --version (a fresh clone)", flush=True)
        run_lines, run_time, _, code = timed([os.path.join(other, "scripts", "run.sh"), "--version"], other, env,
                                             not a.quiet)
        if code != 0:
            sys.exit("run.sh failed")
        done = [m.group(1) for m in (re.match(r"^   done in (\d+)s", l) for l in run_lines) if m]
        configure, build = (done[0], done[-1]) if len(done) >= 2 else ("?", "?")
        with open(os.path.join(other, "build-logs", "run-build.log"), errors="replace") as f:
            steps = found(r"^\[\d+/(\d+)\] ", f.read().splitlines()[::-1])
    finally:
        if not a.keep:
            shutil.rmtree(parent, ignore_errors=True)

    first, second = summary(runs[0][0]), summary(runs[1][0])
    sources = found(r"^\s*tidy: (\d+) sources", runs[0][0])
    normal = found(r"^   normal tree: (\d+) tests", runs[0][0])
    sanitizer = found(r"^   sanitizer tree: (\d+) tests", runs[0][0])
    label = {
        "static analysis": "static analysis (%s sources), beside the stages below" % sources,
        "normal tests": "normal tests (%s tests)" % normal,
        "sanitizer tests": "sanitizer tests (%s tests, the screen-reader walks among them)" % sanitizer,
        "all": "**all**",
    }
    rows = ["| stage | a fresh clone | a second run |", "|---|---|---|"]
    for stage in STAGES:
        if stage in first or stage in second:
            rows.append("| %s | %s | %s |" % (label.get(stage, stage), duration(first.get(stage, 0)),
                                            duration(second.get(stage, 0))))
    block = "\n".join([
        BEGIN,
        "Measured by `tools/measure-test-command.py` at commit %s on %s, with `JOBS=%s` on a machine of %d CPUs "
        "(load average %.1f at the start):" % (commit, time.strftime("%Y-%m-%d"), jobs, os.cpu_count(), load),
        "",
        *rows,
        "",
        "The static analysis runs at the lowest priority beside the stages after it, on the CPU time they "
        "leave, so its time is part of theirs and not added to the whole.",
        "",
        "The test command printed a line at least every %d s (its longest silence, in either run, ended "
        "with `%s`). `run.sh` on a fresh clone took %s: %s s to configure, %s s for the %s build steps of the "
        "program." % (int(max(runs[0][2], runs[1][2])[0]) + 1, max(runs[0][2], runs[1][2])[1][:60],
                      duration(run_time), configure, build, steps),
        END,
    ])
    print(block)
    if a.write:
        path = os.path.join(ROOT, "README.md")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if BEGIN not in text or END not in text:
            sys.exit("README.md has no block of figures (%s ... %s)" % (BEGIN, END))
        text = text[:text.index(BEGIN)] + block + text[text.index(END) + len(END):]
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("written into README.md")


if __name__ == "__main__":
    main()
