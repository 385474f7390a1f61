#!/usr/bin/env python3
"""Runs clang-tidy over sources in parallel for scripts/tidy.sh, with a
cache and a progress line.

    tidy-run.py TIDY BUILD CACHE OUT JOBS SOURCE...

Each source's report goes to OUT/<path with / as _>.txt, and a finding (or a
clang-tidy failure) also writes OUT/<...>.txt.failed naming the source.

The cache (CACHE) holds a manifest per source, under a hash of the
clang-tidy version (and its binary's size and time), the source's compile
commands, the .clang-tidy files that apply to it (names and contents) and
the source's own contents: CACHE/manifests/<hash>. The manifest lists, for
its last few analyses, every file the compilation read (each header, system
ones included) with a hash of its contents, and the key of the result kept
in CACHE/results/. A source whose manifest has an analysis whose files all
still hash the same takes that result; any other source is analysed, and
clang then writes the list of headers it reads (-header-include-file, which
appends, so a source with several compile commands lists them all), from
which the new manifest entry is made. Nothing is preprocessed to find a key:
a second run on an unchanged tree reads the manifests and hashes the files
they list, each file once.

Not seen by the manifests: a new header that would be found before one
listed (earlier in the include path) leaves them matching; rm -rf the cache
after adding such a header.

Sources are started longest first: the time each one took is kept in
CACHE/times.json; a source with no time there counts as long if it is under
tests/, fuzz/ or benchmarks/ (the GoogleTest and benchmark headers make those
slow), and among equals the larger file goes first.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# Analyses a manifest remembers, newest first: going back to an earlier
# version of a header (a revert, another branch) finds its result again.
MANIFEST_ENTRIES = 4
# Sources that include the GoogleTest, GoogleMock or benchmark headers take
# clang-tidy several times as long as the others.
LONG_FOLDERS = ("tests", "fuzz", "benchmarks")
# The guessed seconds of a source with no recorded time.
GUESS_LONG, GUESS_SHORT = 6.0, 1.5
UMASK = os.umask(0o022)
os.umask(UMASK)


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


def write_atomic(path, data):
    """Writes the file whole or not at all: a run that is stopped, or one
    that runs at the same time, never leaves half of it."""
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".tmp")
    try:
        os.fchmod(fd, 0o666 & ~UMASK)  # as open() would make it
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def read_headers(path, directory):
    """The headers clang listed in a -header-include-file (one a line, with
    backslashes and quotes escaped), as absolute paths."""
    found = []
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            name = re.sub(r"\\(.)", r"\1", line.rstrip("\n"))
            if name:
                found.append(os.path.join(directory, name))
    return found


def main():
    tidy, build, cache, out, jobs = sys.argv[1:6]
    sources = sys.argv[6:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    manifests = os.path.join(cache, "manifests")
    results = os.path.join(cache, "results")
    os.makedirs(manifests, exist_ok=True)
    os.makedirs(results, exist_ok=True)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {}
        for entry in json.load(f):
            commands.setdefault(os.path.realpath(entry["file"]), []).append(entry)
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    try:
        # The version line does not change with a Debian revision; the
        # binary does.
        binary = os.path.realpath(shutil.which(tidy) or tidy)
        st = os.stat(binary)
        version += "%s %d %d\n" % (binary, st.st_size, st.st_mtime_ns)
    except OSError:
        pass

    hashes = {}  # path: hash of its contents ("" if it cannot be read), once a run

    def file_hash(path):
        h = hashes.get(path)
        if h is None:
            try:
                with open(path, "rb") as f:
                    h = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                h = ""
            hashes[path] = h
        return h

    def manifest_key(source):
        h = hashlib.sha256()
        h.update(version.encode())
        for entry in commands.get(source, []):
            args = entry.get("arguments") or shlex.split(entry["command"])
            h.update((entry["directory"] + "\0" + "\0".join(args) + "\n").encode())
        for c in configs_for(source, root):
            h.update(c.encode() + b"\0" + file_hash(c).encode() + b"\n")
        h.update(source.encode() + b"\0" + file_hash(source).encode())
        return h.hexdigest()

    def result_key(mkey, files):
        h = hashlib.sha256(mkey.encode())
        for path in sorted(files):
            h.update(("%s\0%s\n" % (path, files[path])).encode("utf-8", "surrogateescape"))
        return h.hexdigest()

    def read_manifest(path):
        try:
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                entries = json.load(f)["entries"]
            return [e for e in entries if isinstance(e.get("files"), dict) and isinstance(e.get("result"), str)]
        except (OSError, ValueError, KeyError, TypeError, AttributeError):
            return []

    def lookup(entries):
        """The status and report of the first analysis whose files are as
        they were, or None."""
        for e in entries:
            if all(file_hash(p) == h for p, h in e["files"].items()):
                try:
                    with open(os.path.join(results, e["result"]), encoding="utf-8", errors="replace") as f:
                        return f.readline().strip(), f.read()
                except OSError:
                    continue
        return None

    def analyse(source, mkey, entries, headers):
        """Runs clang-tidy on the source; keeps its result when it can be
        trusted to come back for the same files."""
        if os.path.exists(headers):
            os.remove(headers)
        started_ns = time.time_ns()
        r = subprocess.run([
            tidy, "-p", build, "--quiet",
            "--extra-arg=-Xclang", "--extra-arg=-header-include-file",
            "--extra-arg=-Xclang", "--extra-arg=" + headers,
            "--extra-arg=-Xclang", "--extra-arg=-sys-header-deps", source
        ], capture_output=True, text=True, errors="replace")
        status, text = str(r.returncode), r.stdout + r.stderr
        # Not kept: a crash, and a source that does not compile (a header
        # it cannot find would not be in the list to notice it appear).
        if r.returncode not in (0, 1) or "[clang-diagnostic-error]" in text:
            return status, text
        entry_dir = commands[source][0]["directory"] if commands.get(source) else root
        try:
            listed = read_headers(headers, entry_dir)
            os.remove(headers)
        except OSError:
            return status, text  # clang wrote no list: nothing to check a hit against
        files = {p: file_hash(p) for p in listed}
        files[source] = file_hash(source)
        # A file changed while clang-tidy ran: its hash may not be what
        # clang-tidy read. (The clock of a file's time can lag by a tick.)
        for p in list(files) + configs_for(source, root):
            try:
                if os.stat(p).st_mtime_ns >= started_ns - 100_000_000:
                    return status, text
            except OSError:
                pass
        rkey = result_key(mkey, files)
        write_atomic(os.path.join(results, rkey), status + "\n" + text)
        kept = [{"files": files, "result": rkey}] + [e for e in entries if e["result"] != rkey]
        for e in kept[MANIFEST_ENTRIES:]:
            try:
                os.remove(os.path.join(results, e["result"]))
            except OSError:
                pass
        write_atomic(os.path.join(manifests, mkey), json.dumps({"source": source, "entries": kept[:MANIFEST_ENTRIES]}))
        return status, text

    times_file = os.path.join(cache, "times.json")
    try:
        with open(times_file, encoding="utf-8") as f:
            times = {k: float(v) for k, v in json.load(f).items()}
    except (OSError, ValueError, AttributeError, TypeError):
        times = {}
    took = {}  # relative path: seconds clang-tidy took on it in this run

    def expected(source):
        rel = os.path.relpath(source, root)
        seconds = times.get(rel)
        if seconds is None:
            seconds = GUESS_LONG if rel.split(os.sep)[0] in LONG_FOLDERS else GUESS_SHORT
        try:
            size = os.path.getsize(source)
        except OSError:
            size = 0
        return seconds, size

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
        mkey = manifest_key(source)
        entries = read_manifest(os.path.join(manifests, mkey))
        result = lookup(entries)
        hit = result is not None
        if hit:
            status, text = result
        else:
            t = time.monotonic()
            status, text = analyse(source, mkey, entries, report + ".headers")
            with lock:
                took[os.path.relpath(source, root)] = round(time.monotonic() - t, 2)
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
        order = sorted(sources, key=expected, reverse=True)
        for f in [pool.submit(one, s) for s in order]:
            f.result()
    finished.set()
    with lock:
        progress(final=True)
    if took:
        times = {k: v for k, v in times.items() if os.path.exists(os.path.join(root, k))}
        times.update(took)
        write_atomic(times_file, json.dumps(times, indent=0, sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
