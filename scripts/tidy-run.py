#!/usr/bin/env python3
"""Runs clang-tidy over sources in parallel for scripts/tidy.sh, with a
cache and a progress line.

    tidy-run.py TIDY BUILD CACHE OUT JOBS SOURCE...

Each source's report goes to OUT/<path with / as _>.txt, and a finding (or a
clang-tidy failure) also writes OUT/<...>.txt.failed naming the source. The
result of a source is kept in CACHE under a key made of what its compilation
sees: the preprocessed source (every header it includes, with line markers,
so a change that only moves lines counts), its compile commands, the
.clang-tidy files that apply to it and the clang-tidy version. A source
whose key is in the cache is not analysed again; a second run on an
unchanged tree only preprocesses.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
import threading
import time


def preprocess_args(args):
    """The compile command turned into one that writes the preprocessed
    source to standard output."""
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or a.startswith("-o"):
            continue
        out.append(a)
    return out + ["-E"]


def configs_for(source, root):
    """The .clang-tidy files from the source's folder up to the root."""
    found = []
    d = os.path.dirname(source)
    while True:
        f = os.path.join(d, ".clang-tidy")
        if os.path.isfile(f):
            found.append(f)
        if os.path.samefile(d, root) or os.path.dirname(d) == d:
            break
        d = os.path.dirname(d)
    return found


def main():
    tidy, build, cache, out, jobs = sys.argv[1:6]
    sources = sys.argv[6:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(cache, exist_ok=True)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {}
        for entry in json.load(f):
            commands.setdefault(os.path.realpath(entry["file"]), []).append(entry)
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout

    def key_of(source):
        h = hashlib.sha256()
        h.update(version.encode())
        for entry in commands.get(source, []):
            args = entry.get("arguments") or shlex.split(entry["command"])
            h.update(("\0".join(args) + "\n").encode())
            pre = subprocess.run(preprocess_args(args), cwd=entry["directory"], capture_output=True)
            if pre.returncode != 0:
                return None  # cannot be preprocessed: clang-tidy says why
            h.update(pre.stdout)
        for c in configs_for(source, root):
            h.update(c.encode() + b"\0")
            with open(c, "rb") as f:
                h.update(f.read())
        return h.hexdigest()

    lock = threading.Lock()
    done = [0, 0]  # sources finished, of them from the cache
    started = time.monotonic()
    last = [0.0]
    # The test command's clock of its last line (its configure step came
    # after it): the first progress line comes 10 seconds after that line.
    clock = os.environ.get("ZEPH_PROGRESS_CLOCK", "")
    if clock:
        try:
            last[0] = -max(0.0, time.time() - os.stat(clock).st_mtime)
        except OSError:
            pass
    tty = sys.stderr.isatty()

    def progress(final=False):
        n, cached = done
        elapsed = time.monotonic() - started
        line = "tidy: %d/%d sources (%d from the cache), %ds" % (n, len(sources), cached, elapsed)
        if tty:
            sys.stderr.write("\r" + line + ("\n" if final else ""))
        elif final or elapsed - last[0] >= 10:
            # In a log: a line every 10 seconds, even while no source ends.
            last[0] = elapsed
            sys.stderr.write(line + "\n")
            if clock:
                try:
                    os.utime(clock)
                except OSError:
                    pass
        sys.stderr.flush()

    finished = threading.Event()

    def ticker():
        while not finished.wait(1):
            with lock:
                progress()

    threading.Thread(target=ticker, daemon=True).start()

    def one(source):
        report = os.path.join(out, source.replace("/", "_") + ".txt")
        key = key_of(source)
        entry = os.path.join(cache, key) if key else None
        hit = entry is not None and os.path.isfile(entry)
        if hit:
            with open(entry, encoding="utf-8", errors="replace") as f:
                status, text = f.readline().strip(), f.read()
        else:
            r = subprocess.run([tidy, "-p", build, "--quiet", source], capture_output=True, text=True,
                               errors="replace")
            status, text = str(r.returncode), r.stdout + r.stderr
            if entry:
                tmp = entry + ".%d.tmp" % os.getpid()
                with open(tmp, "w", encoding="utf-8") as f:
                    f.write(status + "\n" + text)
                os.replace(tmp, entry)
        with open(report, "w", encoding="utf-8") as f:
            f.write(text)
        if status != "0":
            with open(report + ".failed", "w", encoding="utf-8") as f:
                f.write(source + "\n")
        with lock:
            done[0] += 1
            done[1] += hit
            progress()

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, int(jobs))) as pool:
        for f in [pool.submit(one, s) for s in sources]:
            f.result()
    finished.set()
    with lock:
        progress(final=True)


if __name__ == "__main__":
    main()
