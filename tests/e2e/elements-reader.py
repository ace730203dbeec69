"""A learner's elements as a screen reader finds them over AT-SPI, opened and moved through by the
keyboard alone: the window named after the learner and described by the elements missed most, the
table a list of the drill's 33 elements each named by its figures, and the arrow keys moving the
focus from one to the next, each heard as it takes the focus.

Arguments as screen-reader.py takes them, whose helpers this uses.
"""

import importlib.util
import os
import sqlite3
import sys

import pyatspi

spec = importlib.util.spec_from_file_location("reader", os.path.join(os.path.dirname(__file__), "screen-reader.py"))
reader = importlib.util.module_from_spec(spec)
spec.loader.exec_module(reader)
check, children, find, focus_is, keys, wait_for = (reader.check, reader.children, reader.find, reader.focus_is,
                                                   reader.keys, reader.wait_for)


def write_answers():
    """Ada's answers as the program stores them: sodium 7 of 9 right, potassium 0 of 2."""
    answers = sqlite3.connect(reader.APP_FOLDER + "/answers.db")
    answers.executescript("create table answers(run_time TEXT, learner TEXT, test TEXT, question_type TEXT,"
                          " element TEXT, given TEXT, right INTEGER, ms INTEGER); pragma user_version = 1;")
    rows = [("2024-03-15 10:00:00.000", "Ada", "symbols", "drop down", "Na", "Na" if i < 7 else "Ne", int(i < 7), 900)
            for i in range(9)]
    rows += [("2024-03-15 10:00:00.000", "Ada", "symbols", "drop down", "K", "Kr", 0, 900)] * 2
    answers.executemany("insert into answers values (?, ?, ?, ?, ?, ?, ?, ?)", rows)
    answers.commit()
    answers.close()


def main():
    reader.write_results(["Ada"])
    write_answers()

    app, frame = reader.main_window()
    log = reader.FocusLog()
    keys("alt+r")
    wait_for("the results list to show with the focus", lambda: (
        lambda table: table if reader.showing(table) and reader.focused(table) else None)(
            find(frame, pyatspi.ROLE_TABLE)))
    keys("ctrl+e")
    window = wait_for("the elements window", lambda: next(
        (window for window in children(app) if window.name == "Elements of Ada"), None))
    first = wait_for("hydrogen to have the focus", lambda: focus_is(window, pyatspi.ROLE_LIST_ITEM))
    check(first.name == "Hydrogen, capital H: not asked yet", "the first element said as %r" % first.name)
    check(window.description == "Most missed: Potassium, 2 of 2 wrong; Sodium, 2 of 9 wrong.",
          "the window described as %r" % window.description)
    items = [item.name for item in children(find(window, pyatspi.ROLE_LIST))]
    check(len(items) == 33, "%d elements in the list" % len(items))
    for name in ["Sodium, capital N, a: 7 of 9 right", "Potassium, capital K: 0 of 2 right",
                 "Mercury, capital H, g: not asked yet"]:
        check(name in items, "no element said as %r among %r" % (name, items))

    # Down from hydrogen to lithium, and down again to sodium: each heard as it takes the focus.
    start = len(log.entries)
    keys("Down")
    wait_for("lithium to be heard", lambda: any(name.startswith("Lithium") for name, _ in log.since(start)))
    keys("Down")
    wait_for("sodium to be heard", lambda: any(name == "Sodium, capital N, a: 7 of 9 right"
                                               for name, _ in log.since(start)))
    check(focus_is(window, pyatspi.ROLE_LIST_ITEM, "Sodium, capital N, a: 7 of 9 right"), "sodium focused")
    reader.screenshot("elements-reader")

    keys("Escape")
    wait_for("the elements window to close", lambda: not any(window.name == "Elements of Ada"
                                                             for window in children(app)))
    reader.quit_asked(app)
    print("elements as a reader finds them: ok")


if __name__ == "__main__":
    try:
        main()
    except reader.Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        sys.exit(1)
