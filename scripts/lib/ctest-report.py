#!/usr/bin/env python3
"""Sums up a ctest run from its JUnit file (ctest --output-junit FILE):

    scripts/lib/ctest-report.py FILE

prints one line, "N tests: P passed, F failed, S skipped", then a line for
each skipped test with the reason the test gave (GoogleTest's GTEST_SKIP
message) and for each failed one.
"""
import re
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
cases = root.iter("testcase")
passed, failed, skipped = [], [], []
for case in cases:
    name = case.get("name", "?")
    out = case.findtext("system-out") or ""
    if case.find("failure") is not None or case.get("status") == "fail":
        failed.append(name)
    elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
        m = re.search(r": Skipped\n(.*?)\n", out)
        why = m.group(1).strip() if m and m.group(1).strip() else "no reason given"
        skipped.append((name, why))
    else:
        passed.append(name)
total = len(passed) + len(failed) + len(skipped)
print("%d tests: %d passed, %d failed, %d skipped" % (total, len(passed), len(failed), len(skipped)))
for name, why in skipped:
    print("  skipped %s: %s" % (name, why))
for name in failed:
    print("  FAILED %s" % name)
