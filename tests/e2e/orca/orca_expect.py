"""What a blind user must hear at each step of the keyboard walk (orca_walk.py)
through `zeph 16031973` on 5 July 2001. Each check gives a message when it
fails; the walk's transcript goes with the failures."""

import re

CAPTION = "Биоритмы для Windows"

# Tab from Расчет round the dialog and back, with what each control says.
TAB_ROUND = [
    ("Закрыть push button", None),
    ("Дата расчета, день entry 5 selected", None),
    ("Дата расчета, месяц entry 7 selected", None),
    ("Дата расчета, год entry 2001 selected", None),
    ("Дата рожд., день entry 16 selected", None),
    ("Дата рожд., месяц entry 3 selected", None),
    ("Дата рожд., год entry 1973 selected", None),
    ("<< push button", "на год назад"),
    ("< push button", "на месяц назад"),
    ("! push button", "сегодня"),
    ("> push button", "на месяц вперед"),
    (">> push button", "на год вперед"),
    ("* push button", "дата рождения"),
    ("Печать push button", None),
    ("Расчет push button", None),
]

# Flat review down the window and into the chart, after ">" moved the
# calculation date to 5 August 2001 (7812 days).
CHART_LINES = [
    "2001 2001",
    "июль август",
    "20 21 22 23 24 25 26 27 28 29 30 31 1 2",
    "пт сб вс пн",
    "Дней прожито: 7812",
    "физическое",
]

# The results said once as the window opens, before the focused Расчет:
# 10338 days lived on 5 July 2001 (11 of 23, 6 of 28, 9 of 33).
OPENING = ("Дней прожито: 10338. Лет прожито: 28. На дату расчета 5.7.2001: физическое 14%, падает; "
           "эмоциональное 97%, растет; интеллектуальное 99%, падает. Столбик: все три цикла выше нуля.")

# The table of the chart's days after ">" (birth 16.3.1980, 5 August 2001,
# 7812 days lived): what each step through it must say. The table opens on
# the calculation day (7812 days: 15 of 23, 0 of 28, 24 of 33; the
# emotional cycle starts again, its critical day); three days down is 8
# August (7815 days: 18, 3 and 27 days into the cycles), read as a whole
# row; one column across is that day's physical value under its header.
TABLE_STEPS = [
    ("Up to the table's item", ["Таблица дней графика"]),
    ("open the table", ["Таблица дней графика", "table with 32 rows 6 columns",
                        "воскресенье, 5 августа 2001, день расчета", "-82%, падает", "0%, растет", "-99%, падает",
                        "эмоциональное", "больше циклов ниже нуля"]),
    ("table: a day down 1", ["понедельник, 6 августа 2001"]),
    ("table: a day down 2", ["вторник, 7 августа 2001"]),
    ("table: a day down 3", ["среда, 8 августа 2001", "-98%, растет", "62%, растет", "-91%, растет", "нет",
                             "больше циклов ниже нуля"]),
    ("table: a column across", ["физическое column header", "-98%, растет"]),
    ("Escape from the table", ["Дата рожд., месяц entry 13"]),
]

# A Latin letter inside a Cyrillic word: read in the wrong language.
MIXED = re.compile(r"[а-яё][a-z]|[a-z][а-яё]", re.I)


def check(steps, exit_code, opens):
    said = {s["step"]: s["said"] for s in steps}
    failures = []

    def text(step):
        return " / ".join(said.get(step, []))

    def expect(cond, message, step):
        if not cond:
            failures.append("%s: %s; heard: %s" % (step, message, text(step) or "nothing"))

    step = "window appears"
    expect("Расчет push button" in text(step), "the focused Расчет is announced", step)
    expect(text(step).count(CAPTION) == 1, "the caption is said once", step)
    expect(text(step).count(OPENING) == 1, "the results are said once as the window opens", step)
    expect(text(step).find(OPENING) < text(step).find("Расчет push button"), "the results come before the focus", step)

    for i, (control, description) in enumerate(TAB_ROUND):
        step = "Tab %d" % (i + 1)
        expect(control in text(step), "hears " + control, step)
        if description:
            expect(description in text(step), "hears what the button does: " + description, step)
        expect(CAPTION not in text(step), "the caption is not said again within the window", step)

    step = "type 1980"
    expect("Selection deleted" in text(step), "typing over the selected year deletes the selection", step)
    step = "where am I"
    expect("Дата рожд., год" in text(step) and "1980" in text(step), "where-am-I names the field and its value", step)
    expect("2001" not in text(step) and "16" not in text(step), "no other field's text is taken for selected", step)
    step = "Enter"
    expect(text(step).count("Дней прожито: 7781. Лет прожито: 21.") == 1, "the new results are announced once", step)
    step = "space on >"
    expect(text(step).count("Дней прожито: 7812. Лет прожито: 21.") == 1,
           "the results of the next month are announced once", step)
    for step in ["Tab 1", "OK", "Escape from the menu", "open the table"]:
        expect("Дней прожито" not in text(step), "the results are not said again as the window comes back", step)

    review = " / ".join(text(s["step"]) for s in steps if s["step"].startswith("flat review: "))
    for line in CHART_LINES:
        if line not in review:
            failures.append("flat review: the chart's line with '%s' is read; heard: %s" % (line, review))

    # Orca's click on a link opens it: once a click. Orca itself may click
    # again, on the object's centre and then through its action, when its
    # check of where the pointer went reads the old place (a race of its own
    # with the X server), so up to three opens can follow one key press.
    if not opens or len(opens) > 3 or set(opens) != {"http://zeph.example.org/"}:
        failures.append("flat review: click the link: the home page opens, once for each of Orca's clicks; "
                        "opened: %s" % opens)

    step = "Enter on a wrong date"
    expect(text(step).count("Ошибка даты") == 1, "the box's text is said once", step)
    expect(text(step).count("alert") == 1, "the box is announced once, as an alert", step)
    expect("OK push button" in text(step), "the box's focused OK is announced", step)
    step = "flat review in the box: line above"
    expect("Ошибка даты" in text(step), "flat review reads the box's text", step)
    step = "OK"
    expect("Дата рожд., месяц entry 13" in text(step), "the focus is back on the field", step)

    step = "Menu: the links"
    expect("menu" in text(step) and "Открыть http://zeph.example.org/" in text(step),
           "the links' menu is announced with its first item", step)
    step = "Down in the menu"
    expect("Написать письмо zeph@example.org" in text(step), "the mail link's item is read", step)
    step = "Escape from the menu"
    expect("Дата рожд., месяц entry 13" in text(step), "the focus is back on the field", step)

    for step, heard in TABLE_STEPS:
        for words in heard:
            expect(words in text(step), "hears " + words, step)

    for s in steps:
        for u in s["said"]:
            if re.search(r"\bpanel\b", u):
                failures.append("%s: a container took the focus: %s" % (s["step"], u))
            if MIXED.search(u):
                failures.append("%s: Latin and Cyrillic letters in one word: %s" % (s["step"], u))
    if exit_code != 0:
        failures.append("Escape: the program ends with 0 (got %s)" % exit_code)
    return failures
