#!/usr/bin/env python3
"""A keyboard walk through the program with the Orca screen reader listening.

Each step presses keys as a blind user would and takes what Orca said from
its debug log: the window appearing, Tab round the dialog, a year typed,
Enter, where-am-I, a navigation button, flat review down the window and into the chart,
a wrong date, its message box, the box's OK, the links' menu, the table of the
chart's days opened from it and read with the arrows, and Escape.

  orca_walk.py --program build/app/zeph [--faketime LIB] [--json OUT] [--markdown OUT]
  orca_walk.py --program 'python3 tests/e2e/orca/gtk_reference.py' ...   # the same walk over GTK

With --check the program's answers are checked step by step, and the exit
code says whether they hold (77: a tool is missing, the test is skipped).
"""

import argparse
import glob
import json
import os
import re
import shlex
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

TAB_ROUND = 15
# A CRITICAL or WARNING message of GLib or the toolkit, or a failed assertion.
TOOLKIT_COMPLAINT = re.compile(r"[ -](CRITICAL|WARNING) \*\*:|(^|:)ERROR:")
TITLE = "Биоритмы для Windows"  # Расчет, Закрыть, six fields, five short buttons and *, Печать, Расчет again


def walk(session, argv, env, focus_window=False):
    steps = []

    def step(name, said):
        steps.append({"step": name, "said": said})
        print("%-28s %s" % (name, " | ".join(said)), flush=True)

    app = session.launch(argv, env)
    if focus_window:
        # With no window manager a toolkit's window waits for the focus.
        session.focus_window(TITLE)
    step("window appears", session.heard(quiet=2.0, timeout=40, until=lambda said: len(said) > 0))
    for i in range(TAB_ROUND):
        session.key("Tab")
        step("Tab %d" % (i + 1), session.heard())
    # Back on Расчет: seven Tabs reach the birth year.
    for _ in range(7):
        session.key("Tab")
    step("Tab to the birth year", session.heard())
    session.type("1980")
    step("type 1980", session.heard())
    session.key("KP_Enter")
    step("where am I", session.heard())
    session.key("Return")
    step("Enter", session.heard(quiet=1.5))
    for _ in range(4):
        session.key("Tab")
    step("Tab to >", session.heard())
    session.key("space")
    step("space on >", session.heard(quiet=1.5))
    session.key("KP_Up")
    step("flat review: current line", session.heard())
    session.key("KP_Home")
    step("flat review: line above", session.heard())
    clicked = False
    for i in range(14):
        session.key("KP_Prior")
        said = session.heard()
        step("flat review: next line %d" % (i + 1), said)
        if not clicked and any("zeph.example.org/" in u for u in said):
            # The line of the links: Orca's click on its first item, the home page.
            clicked = True
            session.key("KP_Divide")
            step("flat review: click the link", session.heard(quiet=1.5))
    for _ in range(5):
        session.key("shift+Tab")
    step("shift+Tab to the birth month", session.heard())
    session.type("13")
    step("type 13", session.heard())
    session.key("Return")
    if focus_window:
        session.focus_window(TITLE, newest=True)
    step("Enter on a wrong date", session.heard(quiet=1.5))
    session.key("KP_Home")
    step("flat review in the box: line above", session.heard())
    session.key("Return")
    if focus_window:
        session.focus_window(TITLE)
    step("OK", session.heard(quiet=1.5))
    # With no window manager nothing gives the dialog the keyboard back once
    # the box's window went; the walk does what a window manager would.
    session.focus_window(TITLE)
    step("window manager: focus back", session.heard())
    # The links' menu: the keyboard's way to them outside the tab order.
    session.key("Menu")
    step("Menu: the links", session.heard(quiet=1.5))
    session.key("Down")
    step("Down in the menu", session.heard())
    session.key("Escape")
    step("Escape from the menu", session.heard(quiet=1.5))
    # The chart's days as a table, from the same menu (its last item), read
    # with the arrows: three days down, one column across, and Escape back.
    session.key("Menu")
    step("Menu again", session.heard(quiet=1.5))
    session.key("Up")
    step("Up to the table's item", session.heard())
    session.key("Return")
    step("open the table", session.heard(quiet=1.5))
    for i in range(3):
        session.key("Down")
        step("table: a day down %d" % (i + 1), session.heard())
    session.key("Right")
    step("table: a column across", session.heard())
    session.key("Escape")
    step("Escape from the table", session.heard(quiet=1.5))
    session.key("Escape")
    step("Escape", session.heard(quiet=1.5))
    try:
        code = app.wait(20)
    except Exception:  # noqa: BLE001 - a program that does not end fails the walk below
        code = None
    return steps, code


def markdown(steps, other=None, names=("program", "GTK")):
    rows = ["| step | %s |" % " | ".join(names[: 2 if other else 1]), "|---|---|" + ("---|" if other else "")]
    theirs = {s["step"]: s["said"] for s in other or []}
    for s in steps:
        cells = [" / ".join(s["said"]) or "—"]
        if other:
            cells.append(" / ".join(theirs.get(s["step"], [])) or "—")
        rows.append("| %s | %s |" % (s["step"], " | ".join(c.replace("|", "\\|") for c in cells)))
    return "\n".join(rows) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--args", default="16031973")
    ap.add_argument("--faketime", default="auto", help="faketime's library; 'auto' finds it, '' runs on today")
    ap.add_argument("--json")
    ap.add_argument("--markdown")
    ap.add_argument("--compare", help="a JSON transcript to set beside this one in the table")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--keep", help="keep the session's folder here")
    ap.add_argument("--focus-window", action="store_true", help="give the new window the focus (no window manager)")
    a = ap.parse_args()

    missing = orca_session.missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return 77
    # Links open `true` for a browser; the trace tells what was opened. A
    # critical message of GLib or the toolkit ends the program.
    env = {"BROWSER": "true", "G_DEBUG": "fatal-criticals"}
    if a.faketime == "auto":
        found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
        if not found:
            print("skipped: faketime's library is not installed")
            return 77
        a.faketime = found[0]
    if a.faketime:
        # Today is 5 July 2001, as in the other end-to-end tests.
        env.update({"LD_PRELOAD": a.faketime, "FAKETIME": "@2001-07-05 12:00:00", "FAKETIME_DONT_FAKE_MONOTONIC": "1"})
    folder = a.keep or tempfile.mkdtemp(prefix="orca-walk-")
    if a.keep and os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder, exist_ok=True)
    session = orca_session.Session(folder)
    trace = os.path.join(folder, "trace.jsonl")
    env["WIN16_TRACE"] = trace
    try:
        session.start()
        steps, code = walk(session, shlex.split(a.program) + shlex.split(a.args), env, a.focus_window)
    finally:
        session.stop()
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump(steps, f, ensure_ascii=False, indent=1)
    if a.markdown:
        other = None
        if a.compare:
            with open(a.compare, encoding="utf-8") as f:
                other = json.load(f)
        with open(a.markdown, "w", encoding="utf-8") as f:
            f.write(markdown(steps, other))
    if not a.check:
        return 0
    import orca_expect  # noqa: E402

    opens = []
    if os.path.exists(trace):
        with open(trace, encoding="utf-8", errors="replace") as f:
            opens = [json.loads(line).get("target") for line in f if '"call":"ShellOpen"' in line]
    failures = orca_expect.check(steps, code, opens)
    # What GLib and the toolkit said on the program's stderr (kept with its
    # output in the session's folder) is a fault too.
    output = os.path.join(folder, os.path.basename(shlex.split(a.program)[0]) + ".out")
    if os.path.exists(output):
        with open(output, encoding="utf-8", errors="replace") as f:
            failures += ["the program's stderr: " + line.rstrip() for line in f if TOOLKIT_COMPLAINT.search(line)]
    for f in failures:
        print("FAIL: " + f)
    if failures:
        print("session folder: " + folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
