#!/usr/bin/env python3
"""A keyboard walk through the program with the Orca screen reader listening.

Each step presses keys as a blind user would and takes what Orca said from
its debug log: the window appearing, Tab round the dialog, a year typed,
Enter, where-am-I, a navigation button, flat review down the window and into the chart,
a wrong date, its message box, the box's OK, the links' menu, the table of the
chart's days opened from it and read with the arrows, and Escape.

  orca_walk.py --program build/app/zeph [--window-manager openbox|metacity|none] [--faketime LIB] [--json OUT] [--markdown OUT]
  orca_walk.py --program 'python3 tests/e2e/orca/gtk_reference.py' ...   # the same walk over GTK

With --check the program's answers are checked step by step, and the exit
code says whether they hold (77: the test is skipped, saying why: a tool is
missing, or an Orca of this user that is not a walk's runs). The walk holds
the user's screen-reader lock while it runs (orca_session.LOCK); under
`flock` on that file it takes the lock as held for it. Each step waits on
what Orca's log tells (orca_session.Session.heard), never on time.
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
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

TAB_ROUND = 15
# A CRITICAL or WARNING message of GLib or the toolkit, or a failed assertion.
TOOLKIT_COMPLAINT = re.compile(r"[ -](CRITICAL|WARNING) \*\*:|(^|:)ERROR:")
TITLE = "Биоритмы для Windows"  # Расчет, Закрыть, six fields, five short buttons and *, Печать, Расчет again


def said_with(text):
    """A step's condition: an utterance holding `text` was heard."""
    return lambda said: any(text in u for u in said)


def walk(session, argv, env, trace):
    """The walk; under no window manager (`session.window_manager` "none") it
    gives the focus as one would."""
    steps = []
    no_wm = session.window_manager == "none"

    def step(name, said):
        steps.append({"step": name, "said": said})
        print("%-28s %s" % (name, " | ".join(said)), flush=True)

    def opens():
        try:
            with open(trace, encoding="utf-8", errors="replace") as f:
                return sum('"call":"ShellOpen"' in line for line in f)
        except FileNotFoundError:
            return 0

    app = session.launch(argv, env)
    if no_wm:
        # With no window manager a toolkit's window waits for the focus.
        session.focus_window(TITLE, newest=True)
    # The window is there once it has the keyboard and its focused button
    # is announced.
    focused = session.wait_focus(TITLE, limit=60)
    step("window appears", session.heard(until=said_with("push button"), limit=60))
    if not focused:
        step("the window has no keyboard focus", [])
    for i in range(TAB_ROUND):
        session.key("Tab")
        step("Tab %d" % (i + 1), session.heard(until=bool))
    # Back on Расчет: seven Tabs reach the birth year.
    session.key(*["Tab"] * 7)
    step("Tab to the birth year", session.heard(until=bool))
    session.type("1980")
    step("type 1980", session.heard())
    session.key("KP_Enter")
    step("where am I", session.heard(until=bool))
    # The new results are announced once the chart has been drawn again.
    session.key("Return")
    step("Enter", session.heard(until=said_with("Дней прожито")))
    session.key(*["Tab"] * 4)
    step("Tab to >", session.heard(until=bool))
    session.key("space")
    step("space on >", session.heard(until=said_with("Дней прожито")))
    session.key("KP_Up")
    step("flat review: current line", session.heard())
    session.key("KP_Home")
    step("flat review: line above", session.heard())
    clicked = False
    for i in range(14):
        session.key("KP_Prior")
        said = session.heard()
        step("flat review: next line %d" % (i + 1), said)
        if not said:
            break  # the last line was read
        if not clicked and any("zeph.example.org/" in u for u in said):
            # The line of the links: Orca's click on its first item, the home page.
            clicked = True
            before = opens()
            session.key("KP_Divide")
            step("flat review: click the link", session.heard(until=lambda _: opens() > before))
    session.key(*["shift+Tab"] * 5)
    step("shift+Tab to the birth month", session.heard(until=bool))
    session.type("13")
    step("type 13", session.heard())
    shown = session.windows(TITLE)
    session.key("Return")
    if no_wm:
        session.focus_window(TITLE, newest=True, before=shown)
    if not session.wait_focus(TITLE, before=shown):
        step("the box has no keyboard focus", [])
    step("Enter on a wrong date", session.heard(until=said_with("OK push button")))
    session.key("KP_Home")
    step("flat review in the box: line above", session.heard())
    session.key("Return")
    if no_wm:
        # Nothing gives the dialog the keyboard back once the box's window went.
        session.focus_window(TITLE)
    step("OK", session.heard(until=said_with(" entry")))
    if not session.wait_focus(TITLE):
        step("the dialog has no keyboard focus back", [])
    # The links' menu: the keyboard's way to them outside the tab order.
    session.key("Menu")
    step("Menu: the links", session.heard(until=lambda said: len(said) >= 2))
    session.key("Down")
    step("Down in the menu", session.heard(until=bool))
    session.key("Escape")
    step("Escape from the menu", session.heard(until=said_with(" entry")))
    # The chart's days as a table, from the same menu (its last item), read
    # with the arrows: three days down, one column across, and Escape back.
    session.key("Menu")
    step("Menu again", session.heard(until=lambda said: len(said) >= 2))
    session.key("Up")
    step("Up to the table's item", session.heard(until=bool))
    session.key("Return")
    step("open the table", session.heard(until=said_with("table with")))
    for i in range(3):
        session.key("Down")
        step("table: a day down %d" % (i + 1), session.heard(until=bool))
    session.key("Right")
    step("table: a column across", session.heard(until=said_with("column header")))
    session.key("Escape")
    step("Escape from the table", session.heard(until=said_with(" entry")))
    session.key("Escape")
    step("Escape", session.heard(until=lambda _: app.poll() is not None, keys=False))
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
    ap.add_argument("--window-manager", default="openbox", choices=sorted(orca_session.WINDOW_MANAGERS) + ["none"],
                    help="the window manager of the session; with none the walk gives the focus as one would")
    a = ap.parse_args()

    missing = orca_session.missing_tools(a.window_manager)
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
    session = orca_session.Session(folder, a.window_manager)
    trace = os.path.join(folder, "trace.jsonl")
    env["WIN16_TRACE"] = trace
    started = time.monotonic()
    try:
        session.start()
        print("the session is up (%s) in %.1f s" % (a.window_manager, time.monotonic() - started), flush=True)
        steps, code = walk(session, shlex.split(a.program) + shlex.split(a.args), env, trace)
    except orca_session.CannotRun as e:
        print("skipped: " + str(e))
        return 77
    finally:
        session.stop()
    print("the walk took %.1f s" % (time.monotonic() - started), flush=True)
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
    # A user types into a window once the window manager has given it the keyboard.
    failures += ["%s: the window manager gives it the keyboard" % s["step"] for s in steps
                 if "has no keyboard focus" in s["step"]]
    for f in failures:
        print("FAIL: " + f)
    if failures:
        print("session folder: " + folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
