#!/usr/bin/env python3
"""A native GTK 3 dialog with the program's controls, as the reference for
the screen-reader walk (orca_walk.py): what Orca gives a toolkit's own
widgets. Two frames of three labelled entries, the same buttons in the same
tab order, two link buttons, a label with the two counts, and a message box
for a wrong date. It draws no chart; it is no part of the program.

  gtk_reference.py DDMMYYYY
"""

import datetime
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

TITLE = "Биоритмы для Windows"
PARTS = ("день", "месяц", "год")


def days_between(birth, calc):
    try:
        return (datetime.date(calc[2], calc[1], calc[0]) - datetime.date(birth[2], birth[1], birth[0])).days
    except ValueError:
        return None


class Reference(Gtk.Dialog):
    def __init__(self, birth):
        super().__init__(title=TITLE)
        self.connect("response", lambda *_: Gtk.main_quit())
        box = self.get_content_area()
        # One row in the program's tab order, which GTK's Tab follows.
        top = Gtk.Box(spacing=6)
        box.add(top)
        today = datetime.date.today()
        self.calculate = self._button(top, "Расчет", self.on_calculate)
        self.calculate.set_can_default(True)
        self.close = self._button(top, "Закрыть", lambda *_: Gtk.main_quit())
        self.calc = self._frame(top, "Дата расчета", (today.day, today.month, today.year))
        self.birth = self._frame(top, "Дата рожд.", birth)
        self.nav = [self._button(top, t, self.on_nav) for t in ("<<", "<", "!", ">", ">>", "*")]
        self.print_ = self._button(top, "Печать", lambda *_: None)
        links = Gtk.Box(spacing=6)
        box.add(links)
        for uri, text in (("http://zeph.example.org/", "http://zeph.example.org/"),
                          ("mailto:zeph@example.org?Subject=ZEPH", "zeph@example.org")):
            link = Gtk.LinkButton(uri=uri, label=text)
            link.set_can_focus(False)
            links.add(link)
        self.counts = Gtk.Label()
        box.add(self.counts)
        self.update()
        self.set_default(self.calculate)
        self.show_all()
        self.calculate.grab_focus()

    def _frame(self, parent, caption, values):
        frame = Gtk.Frame(label=caption)
        row = Gtk.Box(spacing=2)
        frame.add(row)
        parent.add(frame)
        entries = []
        for part, value in zip(PARTS, values):
            e = Gtk.Entry()
            e.set_width_chars(4)
            e.set_text(str(value))
            e.set_activates_default(True)
            e.get_accessible().set_name("%s, %s" % (caption, part))
            row.add(e)
            entries.append(e)
        return entries

    def _button(self, parent, text, handler):
        b = Gtk.Button(label=text)
        b.connect("clicked", handler)
        parent.add(b)
        return b

    def values(self, entries):
        try:
            return tuple(int(e.get_text()) for e in entries)
        except ValueError:
            return None

    def update(self):
        days = days_between(self.values(self.birth) or (0, 0, 0), self.values(self.calc) or (0, 0, 0))
        if days is None:
            return False
        self.counts.set_text("Дней прожито: %d   Лет прожито: %.1f" % (days, days / 365.25))
        return True

    def on_calculate(self, *_):
        if not self.update():
            box = Gtk.MessageDialog(transient_for=self, modal=True, message_type=Gtk.MessageType.INFO,
                                    buttons=Gtk.ButtonsType.OK, text="Ошибка даты", title=TITLE)
            box.run()
            box.destroy()

    def on_nav(self, button):
        d, m, y = self.values(self.calc) or (1, 1, 2000)
        t = button.get_label()
        if t == ">":
            m, y = (m + 1, y) if m < 12 else (1, y + 1)
        elif t == "<":
            m, y = (m - 1, y) if m > 1 else (12, y - 1)
        elif t == ">>":
            y += 1
        elif t == "<<":
            y -= 1
        elif t == "!":
            today = datetime.date.today()
            d, m, y = today.day, today.month, today.year
        else:
            d, m, y = self.values(self.birth) or (d, m, y)
        for e, v in zip(self.calc, (d, m, y)):
            e.set_text(str(v))
        self.update()


def main():
    arg = sys.argv[1] if len(sys.argv) > 1 else "16031973"
    birth = (int(arg[0:2]), int(arg[2:4]), int(arg[4:8]))
    Reference(birth)
    Gtk.main()


if __name__ == "__main__":
    main()
