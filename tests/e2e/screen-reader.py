"""The running program as a screen reader finds it over AT-SPI, driven by the keyboard alone.

Checks the tree at start (every control named, the hints as descriptions, the two groups named, the
pictures that say nothing left out), the results and the about box opened by the keys the tree lists
for them, the results sorted and the links opened from the keyboard, and a wrong and a right answer:
after each, Next takes the focus already carrying the verdict and the score, the symbol spelled, so
a reader speaks it at once.

Arguments: the program's folder (its results file is written here), the element table's source (for
the right answers), the file the stand-in desktop handler writes the opened links to, and the folder
for screenshots. The program is left closing.
"""

import re
import struct
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Calls into the program or the registry may take long on a loaded machine; each wait below has its
# own time limit.
Atspi.set_timeout(60000, 60000)
import pyatspi  # noqa: E402

APP_FOLDER, ELEMENT_SOURCE, OPENED_LOG, ARTIFACTS = sys.argv[1:5]

# Every wait is for a condition; this is how long any one may take on a loaded machine.
TIMEOUT = 60

# Roles a learner operates: each one on show must have a name.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_LINK, pyatspi.ROLE_IMAGE, pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_STATUS_BAR,
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition):
    """Returns the first true value of condition(), asking until TIMEOUT has passed."""
    end = time.monotonic() + TIMEOUT
    last_error = None
    while True:
        pump()
        try:
            result = condition()
        except GLib.Error as error:
            # An object may go away while the tree is walked; ask again.
            result, last_error = None, error
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("waited %d s for %s%s" % (TIMEOUT, what, " (%s)" % last_error if last_error else ""))
        time.sleep(0.05)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def screenshot(name):
    subprocess.run(["import", "-window", "root", "%s/%s.png" % (ARTIFACTS, name)], check=True)


def children(obj):
    return [child for child in obj if child is not None]


def walk(obj):
    yield obj
    for child in children(obj):
        yield from walk(child)


def has_state(obj, state):
    return obj.getState().contains(state)


def showing(obj):
    return has_state(obj, pyatspi.STATE_SHOWING)


def find(root, role, name=None):
    for obj in walk(root):
        if obj.getRole() == role and (name is None or obj.name == name):
            return obj
    return None


def walk_shown(obj):
    """What is on show: a hidden list keeps its current item focused, so hidden parts are passed over."""
    if showing(obj):
        yield obj
        for child in children(obj):
            yield from walk_shown(child)


def focused(root):
    """The focused control: the deepest object on show that says it is focused (a button box says so
    of itself as well as of its focused button)."""
    candidates = [obj for obj in walk_shown(root) if has_state(obj, pyatspi.STATE_FOCUSED)]
    return candidates[-1] if candidates else None


def focus_is(root, role, name=None):
    obj = focused(root)
    return obj if obj is not None and obj.getRole() == role and (name is None or obj.name == name) else None


def current_cell(table):
    for cell in children(table):
        if cell.getRole() == pyatspi.ROLE_TABLE_CELL and has_state(cell, pyatspi.STATE_FOCUSED):
            return cell
    return None


def key_binding(obj, action):
    actions = obj.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == action:
            return actions.getKeyBinding(index)
    return None


def move_focus(root, key, role, name, presses=6):
    """Presses key until the control named name has the focus, each press waiting for the focus to move."""
    for _ in range(presses):
        if focus_is(root, role, name):
            return
        was = focused(root)
        keys(key)
        wait_for("%s to move the focus" % key, lambda: focused(root) is not None and focused(root) != was)
    check(focus_is(root, role, name), "%s did not reach %s" % (key, name))


def describe(obj):
    return "%s %r (%r)" % (obj.getRoleName(), obj.name, obj.description)


def spelled(symbol):
    """A symbol as a reader is given it: letter by letter, capitals said."""
    return ", ".join("capital " + letter if letter.isupper() else letter for letter in symbol)


def element_table():
    with open(ELEMENT_SOURCE, encoding="utf-8") as source:
        return dict(re.findall(r'\{"([A-Za-z]+)", "([A-Za-z]+)"\}', source.read()))


def write_results(names):
    """A results file of one record per name, in this order: 36 bytes each."""
    with open(APP_FOLDER + "/results.dat", "wb") as results:
        for index, name in enumerate(names):
            record = bytes([len(name)]) + name.encode("ascii").ljust(21, b"\0")
            record += struct.pack("<HH", 3 + index, 10) + b"\0\0" + struct.pack("<d", 45000.5 + index)
            results.write(record)


class FocusLog:
    """Each focus a control takes, with the description it had when the reader heard of it."""

    def __init__(self):
        self.entries = []
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:focused")

    def heard(self, event):
        if event.detail1:
            try:
                self.entries.append((event.source.name, event.source.description))
            except GLib.Error:
                pass

    def since(self, start):
        return self.entries[start:]


def check_named(root):
    for obj in walk_shown(root):
        if obj.getRole() in CONTROL_ROLES:
            check(obj.name, "a control on show without a name: " + describe(obj))


def start_tree(app, frame, table):
    check_named(frame)
    test = find(frame, pyatspi.ROLE_PANEL, "Test")
    kind = find(frame, pyatspi.ROLE_PANEL, "Question Type")
    check(test and test.description == "Ask Questions about Names or Symbols", "the Test group")
    check(kind and kind.description == "Set the way questions are asked", "the Question Type group")
    check([child.name for child in children(test)] == ["Names", "Symbols"], "the Test group's items")
    for child in children(kind):
        check(child.description == kind.description, "an item without its group's hint: " + describe(child))
    for name, description in [("Next Question",
                               "Next Question. Alt+R shows the results, Alt+I tells about the program."),
                              ("Results", "Results (Alt+R)"),
                              ("Version and Contact Information", "Version and Contact Information (Alt+I)")]:
        button = find(frame, pyatspi.ROLE_PUSH_BUTTON, name) or find(frame, pyatspi.ROLE_CHECK_BOX, name)
        check(button and button.description == description, "the button " + name)
    check(find(frame, pyatspi.ROLE_SLIDER, "Flash Interval"), "the track bar")
    check(find(frame, pyatspi.ROLE_TABLE, "Results").description.startswith("Click the Title to Sort. From the keyboard"),
          "the results table")
    check(find(frame, pyatspi.ROLE_CHECK_BOX, "Tarvin").description == "Show or Hide the Tarvin graphic", "Tarvin")
    # The mascot is not in the tree; the tick, which tells a right answer, is.
    images = [obj.name for obj in walk(frame) if obj.getRole() == pyatspi.ROLE_IMAGE]
    check(images == ["You got it Right!"], "pictures in the tree: %r" % images)
    status = find(app, pyatspi.ROLE_STATUS_BAR)
    check(status and status.name == "None attempted", "the status bar's score")
    # The symbols list is named by the question, never by an item.
    symbols = [obj for obj in walk(frame) if obj.getRole() == pyatspi.ROLE_COMBO_BOX and showing(obj)]
    check(len(symbols) == 1, "one drop-down list on show")
    prompt, element = symbols[0].name.split(": ")
    check(prompt == "Select the symbol of the element" and element in table, "the list's name " + symbols[0].name)
    return symbols[0], element


def results_by_key(frame):
    check(key_binding(find(frame, pyatspi.ROLE_CHECK_BOX, "Results"), "Toggle") == "Alt+R", "the Results key")
    keys("alt+r")
    view = wait_for("the results list to show with the focus", lambda: (
        lambda table: table if showing(table) and focused(table) else None)(find(frame, pyatspi.ROLE_TABLE)))
    cells = view.queryTable()
    first_name = lambda: cells.getAccessibleAt(0, 1).name
    check(cells.nRows == 2 and first_name() == "Bob", "the results in file order")
    # Right to the Name column, then Space and Enter click its header: A to Z, then Z to A.
    keys("Right")
    wait_for("the Name column to be current", lambda: current_cell(view) and current_cell(view).name == "Bob")
    keys("space")
    wait_for("the list sorted A to Z", lambda: first_name() == "Ada")
    keys("Return")
    wait_for("the list sorted Z to A", lambda: first_name() == "Bob")
    keys("alt+r")
    wait_for("the list to close and Next to have the focus", lambda: not showing(view) and focus_is(
        frame, pyatspi.ROLE_PUSH_BUTTON, "Next Question"))


def about_by_key(app, frame):
    info = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Version and Contact Information")
    check(key_binding(info, "Press") == "Alt+I", "the Info key")
    keys("alt+i")
    about = wait_for("the about box with the focus on OK", lambda: (
        lambda box: box if box and focus_is(box, pyatspi.ROLE_PUSH_BUTTON, "OK") else None)(
            find(app, pyatspi.ROLE_DIALOG, "About...")))
    check_named(about)
    check(about.description == "Element Tarvin, version 1.0", "the about box says %r" % about.description)
    check(not [obj for obj in walk(about) if obj.getRole() == pyatspi.ROLE_IMAGE], "pictures in the about box")
    titles = [obj for obj in walk(about) if obj.name == "Element Tarvin "]
    check(len(titles) == 1, "the title read %d times" % len(titles))
    check(find(about, pyatspi.ROLE_PANEL, "Pellinor Ltd"), "the maker's group")
    links = [(obj.name, obj.description) for obj in walk(about) if obj.getRole() == pyatspi.ROLE_LINK]
    check(links == [("info@pellinor.example", "email"), ("https://pellinor.example", "Visit the Pellinor Home Page")],
          "the links: %r" % links)
    # Tab reaches each link; Enter opens the first and Space the second.
    for name, key, target in [("info@pellinor.example", "Return", "mailto:info@pellinor.example"),
                              ("https://pellinor.example", "space", "https://pellinor.example")]:
        move_focus(about, "Tab", pyatspi.ROLE_LINK, name, presses=4)
        screenshot("screen-reader-link")
        keys(key)
        wait_for("the link %s to open" % target, lambda: target in opened())
    keys("Escape")
    wait_for("the about box to close and Next to have the focus", lambda: focus_is(
        frame, pyatspi.ROLE_PUSH_BUTTON, "Next Question") and not find(app, pyatspi.ROLE_DIALOG, "About..."))


def opened():
    try:
        with open(OPENED_LOG, encoding="utf-8") as log:
            return log.read().split()
    except FileNotFoundError:
        return []


def verdict_heard(frame, log, start, verdict):
    """Waits for Next to take the focus already carrying the verdict, and returns it."""
    next_button = wait_for("Next to take the focus", lambda: focus_is(frame, pyatspi.ROLE_PUSH_BUTTON,
                                                                       "Next Question"))
    heard = wait_for("the focus event of Next", lambda: [d for n, d in log.since(start) if n == "Next Question"])
    check(heard[-1] == verdict, "Next took the focus saying %r, not %r" % (heard[-1], verdict))
    check(next_button.description == verdict, "Next says %r" % next_button.description)
    return heard[-1]


def main_window():
    """The program and its main window, once the window is in the tree with Next focused."""
    def find_app():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "element-tarvin":
                frame = find(app, pyatspi.ROLE_FRAME, "Element Tarvin")
                if frame and focus_is(frame, pyatspi.ROLE_PUSH_BUTTON, "Next Question"):
                    return app, frame
        return None

    return wait_for("the main window in the accessibility tree, Next focused", find_app)


def quit_asked(app):
    """Quitting asks first; Enter goes to the question once the reader finds Yes focused in it."""
    keys("alt+F4")
    wait_for("the question before quitting, Yes focused", lambda: next(
        (box for box in children(app) if box.name == "Warning" and focus_is(box, pyatspi.ROLE_PUSH_BUTTON, "Yes")),
        None))
    keys("Return")


def main():
    table = element_table()
    check(len(table) == 33, "the element table")
    write_results(["Bob", "Ada"])

    app, frame = main_window()
    log = FocusLog()
    symbols, element = start_tree(app, frame, table)
    results_by_key(frame)
    about_by_key(app, frame)

    # A wrong answer from the list: Shift+Tab goes back to it, a letter shows the first symbol that
    # starts with it, here one other than the right one, and Enter picks it: with assistive technology
    # on, the letter alone only moves.
    keys("shift+Tab")
    wait_for("the symbols list to have the focus", lambda: focus_is(frame, pyatspi.ROLE_COMBO_BOX, symbols.name))
    first_of_letter = {}
    for symbol in sorted(table.values(), key=str.lower):
        first_of_letter.setdefault(symbol[0].lower(), symbol)
    letter = next(letter for letter, symbol in sorted(first_of_letter.items()) if symbol != table[element])
    # Had the letter answered, Enter would have pressed Next, and the question would have changed.
    start = len(log.entries)
    keys(letter, "Return")
    wrong_verdict = verdict_heard(frame, log, start, "Wrong. The answer is %s. 0 of 1, 0%%" % spelled(table[element]))
    screenshot("screen-reader-wrong")
    check(symbols.name == "Select the symbol of the element: " + element, "the list named %r" % symbols.name)
    wait_for("the score 0 / 1", lambda: find(app, pyatspi.ROLE_STATUS_BAR).name == "0 / 1 = 0%")

    # A right answer typed into the text box: back to the Question Type group, Left to Text Box.
    move_focus(frame, "shift+Tab", pyatspi.ROLE_RADIO_BUTTON, "Drop Down")
    keys("Left")
    box = wait_for("the text box to have the focus", lambda: focus_is(frame, pyatspi.ROLE_TEXT))
    prompt, element = box.name.split(": ")
    check(prompt == "Type in the symbol of the element and Press Enter" and element in table, "text box " + box.name)
    start = len(log.entries)
    keys(*table[element], "Return")
    right_verdict = verdict_heard(frame, log, start,
                                  "You got it Right! The answer is %s. 1 of 2, 50%%" % spelled(table[element]))
    check(wrong_verdict.split(".")[0] != right_verdict.split(".")[0], "right and wrong read alike")
    wait_for("the score 1 / 2", lambda: find(app, pyatspi.ROLE_STATUS_BAR).name == "1 / 2 = 50%")
    check(showing(find(frame, pyatspi.ROLE_IMAGE, "You got it Right!")), "the tick after a right answer")

    # A right choice pressed with Space: on to Multichoice, Tab into the choices and on to the right one.
    move_focus(frame, "shift+Tab", pyatspi.ROLE_RADIO_BUTTON, "Text Box")
    keys("Right")
    wait_for("a drop-down question", lambda: focus_is(frame, pyatspi.ROLE_RADIO_BUTTON, "Drop Down"))
    keys("Right")
    choices = wait_for("the choices on show", lambda: [obj for obj in walk(frame) if obj.getRole() == pyatspi.ROLE_PANEL
                                                       and obj.name.startswith("Click the symbol") and showing(obj)])[0]
    element = choices.name.split(": ")[1]
    check(spelled(table[element]) in [child.name for child in children(choices)], "the choices " + choices.name)
    keys("Tab")
    wait_for("the first choice to have the focus", lambda: focus_is(choices, pyatspi.ROLE_CHECK_BOX))
    move_focus(choices, "Tab", pyatspi.ROLE_CHECK_BOX, spelled(table[element]))
    start = len(log.entries)
    keys("space")
    verdict_heard(frame, log, start, "You got it Right! The answer is %s. 2 of 3, 67%%" % spelled(table[element]))
    check(not has_state(find(choices, pyatspi.ROLE_CHECK_BOX, spelled(table[element])), pyatspi.STATE_CHECKED),
          "Space ticked the choice instead of answering as a click does")
    wait_for("the score 2 / 3", lambda: find(app, pyatspi.ROLE_STATUS_BAR).name == "2 / 3 = 67%")
    screenshot("screen-reader-answered")

    quit_asked(app)
    print("screen reader: the tree, the keys, the verdicts: ok")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        sys.exit(1)
