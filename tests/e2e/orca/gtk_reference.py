#!/usr/bin/env python3
"""A native GTK 3 dialog with the program's controls, as the reference for
the screen-reader walk (orca_walk.py): what Orca gives a toolkit's own
widgets. Two frames of three labelled entries, the same buttons in the same
tab order, two link buttons, a label with the two counts, a message box for
a wrong date, and the chart's days as a tree view outside the tab order,
reached from a menu that the Menu key and Shift+F10 open (with the links),
Escape going back to where the focus was. It draws no chart and works its
table out on its own; it is no part of the program.

  gtk_reference.py DDMMYYYY
"""

import datetime
import math
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

TITLE = "Биоритмы для Windows"
PARTS = ("день", "месяц", "год")
CYCLES = (("физическое", 23), ("эмоциональное", 28), ("интеллектуальное", 33))
WEEKDAYS = ("понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье")
MONTHS = ("января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября",
          "ноября", "декабря")
BARS = {3: "все три цикла выше нуля", 2: "больше циклов выше нуля", 1: "больше циклов выше нуля",
        0: "циклы поровну", -1: "больше циклов ниже нуля", -2: "больше циклов ниже нуля",
        -3: "все три цикла ниже нуля"}
HEADERS = ("Дата",) + tuple(name for name, _ in CYCLES) + ("Критический день", "Столбик")


def days_between(birth, calc):
    try:
        return (datetime.date(calc[2], calc[1], calc[0]) - datetime.date(birth[2], birth[1], birth[0])).days
    except ValueError:
        return None


def chart_days(birth, calc):
    """The 32 days around the calculation day: each cycle's sine in whole
    percent (halves away from zero) and whether it rises, the cycles ticked
    every half period (counted from the last start of each cycle, with the
    remainder's sign that the days lived give), and the sum of the signs."""
    lived = (calc - birth).days
    rows = []
    for k in range(-16, 16):
        day = calc + datetime.timedelta(days=k)
        cells = ["%s, %d %s %d%s" % (WEEKDAYS[day.weekday()], day.day, MONTHS[day.month - 1], day.year,
                                     ", день расчета" if k == 0 else "")]
        ticks, signs = [], 0
        for name, period in CYCLES:
            since = k + int(math.fmod(lived, period))
            now = math.sin(since * 2 * math.pi / period)
            after = math.sin((since + 1) * 2 * math.pi / period)
            signs += (now > 0) - (now < 0)
            cells.append("%d%%, %s" % (math.copysign(math.floor(abs(now * 100) + 0.5), now),
                                       "растет" if after > now else "падает"))
            if since % (period // 2) == 0:
                ticks.append(name)
        cells += [", ".join(ticks) or "нет", BARS[signs]]
        rows.append(cells)
    return rows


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
        self.days = Gtk.ListStore(*([str] * len(HEADERS)))
        self.table = Gtk.TreeView(model=self.days)
        self.table.get_accessible().set_name("Таблица дней графика")
        for i, header in enumerate(HEADERS):
            cell = Gtk.CellRendererText()
            cell.set_property("mode", Gtk.CellRendererMode.ACTIVATABLE)  # Left and Right move from cell to cell
            self.table.append_column(Gtk.TreeViewColumn(header, cell, text=i))
        self.table.set_can_focus(False)  # outside the tab order
        self.table.connect("key-press-event", self.on_table_key)
        box.add(self.table)
        self.menu = Gtk.Menu()
        for text, handler in (("Открыть http://zeph.example.org/", None),
                              ("Написать письмо zeph@example.org", None),
                              ("Таблица дней графика", self.open_table)):
            item = Gtk.MenuItem(label=text)
            if handler:
                item.connect("activate", handler)
            self.menu.append(item)
        self.menu.show_all()
        self.menu.attach_to_widget(self)
        self.connect("key-press-event", self.on_key)
        self.before_table = None
        self.update()
        self.set_default(self.calculate)
        self.show_all()
        self.calculate.grab_focus()

    def on_key(self, _widget, event):
        shift = event.state & Gdk.ModifierType.SHIFT_MASK
        if event.keyval == Gdk.KEY_Menu or (event.keyval == Gdk.KEY_F10 and shift):
            self.menu.popup_at_widget(self.counts, Gdk.Gravity.SOUTH_WEST, Gdk.Gravity.NORTH_WEST, event)
            self.menu.select_first(False)
            return True
        return False

    def open_table(self, *_):
        self.before_table = self.get_focus()
        self.table.set_can_focus(True)
        self.table.set_cursor(Gtk.TreePath(16), self.table.get_column(0), False)
        self.table.grab_focus()

    def on_table_key(self, _widget, event):
        if event.keyval != Gdk.KEY_Escape:
            return False
        self.table.set_can_focus(False)
        if self.before_table:
            self.before_table.grab_focus()
        return True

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
        birth, calc = self.values(self.birth), self.values(self.calc)
        self.days.clear()
        for row in chart_days(datetime.date(birth[2], birth[1], birth[0]), datetime.date(calc[2], calc[1], calc[0])):
            self.days.append(row)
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
