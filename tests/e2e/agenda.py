"""Driving the library explorer as a user does: its windows, the points of its agenda, and the ways in and out
that most of its tests share."""

import harness

FIRST_USER = (520, 52)  # the start screen's tab of "moi"
QUIT = (574, 456)
OUI, NON = 10016, 10017  # the answers to "Enregistrer les modifications ?"


def child(product, window, class_name=None, control_id=None):
    """A child of `window` of that class and id, or None."""
    for candidate in product.windows():
        if candidate.parent == window.handle and (class_name is None or candidate.class_name == class_name) \
                and (control_id is None or candidate.id == control_id):
            return candidate
    return None


def point(window, x, y):
    left, top, _, _ = window.rect
    return str(left + x), str(top + y)


def click_at(window, x, y):
    harness.xdotool("mousemove", "--sync", *point(window, x, y))
    harness.xdotool("click", "1")


def shift_click_at(window, x, y):
    """A click with Shift held."""
    harness.xdotool("mousemove", "--sync", *point(window, x, y))
    harness.xdotool("keydown", "shift")
    try:
        harness.xdotool("click", "1")
    finally:
        harness.xdotool("keyup", "shift")


def press_space_on(product, window, control_id):
    """Space on a picture button, the keyboard's way to it: the button takes the focus from a press that the
    system cancels before the release, as when another window comes forward, so that the press does nothing."""
    button = child(product, window, control_id=control_id)
    harness.xdotool("mousemove", "--sync", *map(str, button.centre))
    harness.xdotool("mousedown", "1")
    try:
        product.send(button, "cancel")
    finally:
        harness.xdotool("mouseup", "1")
    product.key("space")


def error_report(product):
    """The program error report once it shows, with the texts of its controls."""
    report = harness.wait_for(lambda: next((w for w in product.windows() if w.visible and w.text == "Kavel"
                                            and w.class_name == "#32770"), None), "the error report")
    return report, [w.text for w in product.windows() if w.parent == report.handle]


def drag(window, start, end):
    """Presses at `start`, moves in a few steps and releases at `end`, both from the window's corner."""
    harness.xdotool("mousemove", "--sync", *point(window, *start))
    harness.xdotool("mousedown", "1")
    for step in range(1, 6):
        x = start[0] + (end[0] - start[0]) * step // 5
        y = start[1] + (end[1] - start[1]) * step // 5
        harness.xdotool("mousemove", "--sync", *point(window, x, y))
    harness.xdotool("mouseup", "1")


def anywhere(product, control_id):
    """The visible window of that control id, wherever it lies, once it is there."""
    return harness.wait_for(lambda: next((w for w in product.windows() if w.id == control_id and w.visible), None),
                            f"control {control_id}")


def comment_a_document(product, window):
    """On "Textes", files the first document of "Notes" into the selection and opens its comment window."""
    click_at(window, 604, 100)  # Textes
    harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
    click_at(window, 12, 90)  # Notes
    drag(window, (80, 40), (450, 100))  # into the selection
    click_at(window, 420, 40)  # the selected line
    click_at(window, 575, 225)  # its comment


def documents_folder(product):
    """The user's documents folder in the prefix, which is made first on a new machine."""
    for folder in (product.drive_c() / "users").glob("*/Documents"):
        if folder.parent.name != "Public":
            return folder
    raise AssertionError("no documents folder in the prefix")


def owned(product, title, other_than=None):
    """The visible window of that title, once it is there: a dialog has the agenda as its owner."""
    return harness.wait_for(lambda: next((w for w in product.windows() if w.visible and w.text == title
                                          and w.handle != other_than), None), f"the window {title!r}")


def start(product):
    """Starts the explorer and waits for its start screen; the process and the task window."""
    program = product.start("folvarin.exe")
    window = product.window(class_name="KavelAgenda")
    harness.wait_for(lambda: child(product, window, "couverture"), "the start screen")
    return program, window


def choose_moi(product, window):
    click_at(window, *FIRST_USER)
    harness.wait_for(lambda: child(product, window, "couverture") is None, "the start screen to close")


def open_agenda(product):
    """Starts the explorer and opens the agenda of "moi"."""
    program, window = start(product)
    choose_moi(product, window)
    return program, window


def quit_answering(product, window, answer):
    """Clicks the quit button and answers the question about the changes."""
    click_at(window, *QUIT)
    question = owned(product, "Enregistrement")
    product.click(harness.wait_for(lambda: product.control(question, answer), "the answer"))


def quit_saving(product, program, window):
    """Quits, answers "OUI" and waits for the explorer to end."""
    quit_answering(product, window, OUI)
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
