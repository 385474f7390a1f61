#!/usr/bin/env python3
"""The static analysis's cache (scripts/tidy-run.py) on a small tree of its
own: a source comes from the cache only while every input of its analysis is
as it was, and a result that cannot be trusted is not kept.

    tidy_cache_test.py TIDY_RUN CLANG_TIDY

clang-tidy runs through a wrapper that notes each source it is given, so a
case sees which sources were analysed and which came from the cache.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

TIDY_RUN = CLANG_TIDY = ""

# A check that finds something in a header: a class that is dear to copy,
# taken by value.
CONFIG = "Checks: '-*,performance-unnecessary-value-param'\nWarningsAsErrors: '*'\nHeaderFilterRegex: '.*'\n"
FILES = {
    ".clang-tidy": CONFIG,
    "inc/shared.h": ("#pragma once\nstruct Big { Big(); Big(const Big&); int n; };\n"
                     "inline int twice(int x) { return 2 * x; }\n"),
    "inc/second.h": "#pragma once\ninline int second() { return 2; }\n",
    "sys/lib.h": "#pragma once\ninline int lib() { return 1; }\n",
    "src/a.cpp": '#include "shared.h"\nint a() { return twice(1); }\n',
    "src/b.cpp": "#include <lib.h>\nint b() { return lib(); }\n",
    # Two compile commands; only the first reads second.h (the list of the
    # last one alone would miss it).
    "src/multi.cpp": '#ifdef SECOND\n#include "second.h"\n#endif\nint multi() { return 3; }\n',
}
# The stand-in for clang-tidy: its version is the real one's and a line of
# the tree's; it notes the sources it analyses, and runs a hook after each.
WRAPPER = """#!/bin/sh
here="$(dirname "$0")"
if [ "$1" = --version ]; then "$REAL_TIDY" --version; cat "$here/version-extra"; exit 0; fi
for a; do last="$a"; done
echo "$(basename "$last")" >>"$here/ran"
"$REAL_TIDY" "$@"
status=$?
[ ! -f "$here/after-run" ] || sh "$here/after-run"
exit $status
"""
ALL = ["a.cpp", "b.cpp", "multi.cpp"]


class Run:
    def __init__(self, ran, failed, reports, stderr):
        self.ran, self.failed, self.reports, self.stderr = ran, failed, reports, stderr


class Tree:
    """The sources, their compile commands, a wrapped clang-tidy and a cache."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tidy-cache-test-")
        self.build = self.path("build")
        self.cache = self.path("build/cache")
        os.makedirs(self.build)
        for name, text in FILES.items():
            self.write(name, text)
        self.write("bin/clang-tidy", WRAPPER)
        os.chmod(self.path("bin/clang-tidy"), 0o755)
        self.write("bin/version-extra", "")
        self.flags = {"a.cpp": [], "b.cpp": [], "multi.cpp": []}
        self.write_commands()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        # Dated a minute back: the cache does not keep what was analysed
        # while one of its files was being changed, and these changes come
        # before the runs.
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)
        past = time.time() - 60
        os.utime(self.path(name), (past, past))

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return f.read()

    def write_commands(self):
        entries = []
        for name, flags in self.flags.items():
            variants = [["-DSECOND"], []] if name == "multi.cpp" else [[]]
            for extra in variants:
                src = self.path("src/" + name)
                args = ["clang++", "-I" + self.path("inc"), "-isystem", self.path("sys"), "-std=c++20"]
                args += flags + extra + ["-c", src, "-o", name + ".o"]
                entries.append({"directory": self.build, "file": src, "arguments": args})
        self.write("build/compile_commands.json", json.dumps(entries))

    def run(self, names=ALL, jobs=2):
        ran = self.path("bin/ran")
        if os.path.exists(ran):
            os.remove(ran)
        out = tempfile.mkdtemp(dir=self.dir)
        r = subprocess.run([sys.executable, TIDY_RUN, self.path("bin/clang-tidy"), self.build, self.cache, out,
                            str(jobs)] + [self.path("src/" + n) for n in names], capture_output=True, text=True,
                           env=dict(os.environ, REAL_TIDY=CLANG_TIDY))
        if r.returncode != 0:
            raise AssertionError("tidy-run.py failed:\n" + r.stderr)
        analysed = self.read("bin/ran").split() if os.path.exists(ran) else []
        failed, reports = [], {}
        for f in os.listdir(out):
            name = f.rsplit("_", 1)[-1]
            if f.endswith(".txt"):
                with open(os.path.join(out, f), encoding="utf-8") as g:
                    reports[name[:-len(".txt")]] = g.read()
            elif f.endswith(".txt.failed"):
                failed.append(name[:-len(".txt.failed")])
        return Run(analysed, sorted(failed), reports, r.stderr)


class TidyCache(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        self.addCleanup(shutil.rmtree, self.tree.dir)

    def test_an_unchanged_tree_comes_whole_from_the_cache(self):
        first = self.tree.run()
        self.assertEqual(sorted(first.ran), ALL)
        second = self.tree.run()
        self.assertEqual(second.ran, [])
        self.assertEqual(second.failed, [])
        self.assertIn("3/3 sources (3 from the cache)", second.stderr)

    def test_each_input_analyses_again_the_sources_it_reaches(self):
        t = self.tree
        t.run()

        def edit(name, text):
            def change():
                old = t.read(name)
                t.write(name, text(old))
                return lambda: t.write(name, old)
            return change

        def flag():
            t.flags["a.cpp"] = ["-DMORE=1"]
            t.write_commands()

            def undo():
                t.flags["a.cpp"] = []
                t.write_commands()
            return undo

        def nearer_config():
            t.write("src/.clang-tidy", "InheritParentConfig: true\n")
            return lambda: os.remove(t.path("src/.clang-tidy"))

        cases = [
            ("a header", edit("inc/shared.h", lambda s: s + "// more\n"), ["a.cpp"]),
            ("a header that one of two compile commands reads", edit("inc/second.h", lambda s: s + "\n"),
             ["multi.cpp"]),
            ("a system header", edit("sys/lib.h", lambda s: s + "\n"), ["b.cpp"]),
            ("the source", edit("src/b.cpp", lambda s: s + "\n"), ["b.cpp"]),
            ("a compile flag", flag, ["a.cpp"]),
            ("the .clang-tidy", edit(".clang-tidy", lambda s: s + "# more\n"), ALL),
            ("a new .clang-tidy nearer the sources", nearer_config, ALL),
            ("the clang-tidy version", edit("bin/version-extra", lambda s: "another build\n"), ALL),
        ]
        for what, change, analysed in cases:
            with self.subTest(what):
                undo = change()
                self.assertEqual(sorted(t.run().ran), analysed)
                self.assertEqual(t.run().ran, [], "the new result is kept")
                undo()
                self.assertEqual(t.run().ran, [], "the result from before the change is still there")

    def test_a_finding_in_a_header_fails_its_includers_from_the_cache_too(self):
        t = self.tree
        t.run()
        t.write("inc/shared.h", t.read("inc/shared.h") + "inline int size(Big b) { return b.n; }\n")
        first = t.run()
        self.assertEqual(first.ran, ["a.cpp"])
        self.assertEqual(first.failed, ["a.cpp"])
        self.assertRegex(first.reports["a.cpp"], r"shared\.h:4:\d+: error: .*\[performance-unnecessary-value-param")
        second = t.run()
        self.assertEqual(second.ran, [])
        self.assertEqual(second.failed, ["a.cpp"])
        self.assertEqual(second.reports["a.cpp"], first.reports["a.cpp"])

    def test_a_source_that_does_not_compile_is_never_kept(self):
        t = self.tree
        t.run()
        t.write("src/b.cpp", "int b( {\n")
        for _ in range(2):
            r = t.run()
            self.assertEqual(r.ran, ["b.cpp"])
            self.assertEqual(r.failed, ["b.cpp"])
            self.assertIn("b.cpp:1:", r.reports["b.cpp"])
        # A header it cannot find is not in any list: when it appears, the
        # source is analysed again.
        t.write("src/b.cpp", FILES["src/b.cpp"])
        t.write("src/a.cpp", '#include "later.h"\nint a() { return later(); }\n')
        self.assertEqual(t.run().failed, ["a.cpp"])
        t.write("inc/later.h", "inline int later() { return 1; }\n")
        r = t.run()
        self.assertEqual((r.ran, r.failed), (["a.cpp"], []))

    def test_a_header_changed_while_clang_tidy_runs_is_not_trusted(self):
        t = self.tree
        t.write("bin/after-run", 'echo "// changed" >>"%s"\n' % t.path("inc/shared.h"))
        self.assertEqual(t.run(["a.cpp"]).ran, ["a.cpp"])
        os.remove(t.path("bin/after-run"))
        t.write("inc/shared.h", t.read("inc/shared.h"))
        self.assertEqual(t.run(["a.cpp"]).ran, ["a.cpp"])
        self.assertEqual(t.run(["a.cpp"]).ran, [])

    def test_the_longest_sources_start_first(self):
        t = self.tree
        # With no times: the larger file first.
        t.write("src/b.cpp", "// " + "b" * 200 + "\nint b() { return 1; }\n")
        self.assertEqual(t.run(jobs=1).ran, ["b.cpp", "multi.cpp", "a.cpp"])
        # Then by the seconds each took last time.
        with open(os.path.join(t.cache, "times.json"), encoding="utf-8") as f:
            times = json.load(f)
        self.assertEqual(sorted(os.path.basename(k) for k in times), ALL)
        for k in times:
            times[k] = {"a.cpp": 30.0, "b.cpp": 0.01, "multi.cpp": 20.0}[os.path.basename(k)]
        with open(os.path.join(t.cache, "times.json"), "w", encoding="utf-8") as f:
            json.dump(times, f)
        shutil.rmtree(os.path.join(t.cache, "manifests"))
        self.assertEqual(t.run(jobs=1).ran, ["a.cpp", "multi.cpp", "b.cpp"])


if __name__ == "__main__":
    TIDY_RUN, CLANG_TIDY = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
