"""The mouse taken away in the middle of a drag, as when another window comes forward: the explorer stops
following the pointer, and the press of a list line drops nothing when the button comes up. A button holds the
mouse only while its hover label shows."""

import harness
from agenda import QUIT, child, click_at, documents_folder, open_agenda, point

TEXTES = (604, 100)


def press_and_move(window, start, offsets):
    harness.xdotool("mousemove", "--sync", *point(window, *start))
    harness.xdotool("mousedown", "1")
    move(window, start, offsets)


def move(window, start, offsets):
    for dx, dy in offsets:
        harness.xdotool("mousemove", "--sync", *point(window, start[0] + dx, start[1] + dy))


def list_at(product, window, x, y):
    """The list window of the agenda under the point (x, y) of the agenda."""
    left, top = window.rect[0] + x, window.rect[1] + y
    return next(w for w in product.windows() if w.parent == window.handle and w.class_name == "KavelListe"
                and w.rect[0] <= left < w.rect[2] and w.rect[1] <= top < w.rect[3])


def test_the_window_stops_following_the_pointer(product):
    _, window = open_agenda(product)
    binding = (300, 20)  # on no tab, list or button
    press_and_move(window, binding, [(6 * i, 6 * i) for i in range(1, 6)])
    moved = harness.wait_for(lambda: next((w for w in product.windows() if w.handle == window.handle
                                           and w.rect != window.rect), None), "the window to follow")
    product.send(moved, "cancel")
    # Still held, the pointer goes on: the window stays where it was left.
    move(moved, binding, [(10 * i, 10 * i) for i in range(1, 6)])
    harness.xdotool("mouseup", "1")
    # A click on a tab where the window was left: it misses if the window went on moving.
    click_at(moved, *TEXTES)
    harness.wait_for(lambda: child(product, moved, control_id=10065).visible, "the documents layout")
    assert next(w for w in product.windows() if w.handle == window.handle).rect == moved.rect


def test_a_pressed_line_drops_nothing_once_the_mouse_is_taken(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        program, window = open_agenda(product)
        click_at(window, *TEXTES)
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
        click_at(window, 12, 90)  # the left tab "Notes", where .txt is filed
        found = list_at(product, window, 80, 40)
        press_and_move(window, (80, 40), [(0, 2)])
        # The zoom label of the pressed line tells that the press was taken.
        harness.wait_for(lambda: any(w.visible and w.class_name == "KavelEtiquette" for w in product.windows()),
                         "the zoom label")
        product.send(found, "cancel")
        move(window, (80, 40), [(74 * i, 12 * i) for i in range(1, 6)])  # onto the selection
        harness.xdotool("mouseup", "1")
        # Nothing changed: quitting asks nothing.
        click_at(window, *QUIT)
        harness.wait_for(lambda: program.poll() is not None, "the explorer to end without a question")
        assert b'Budget 2001.txt","Budget 2001")' not in product.file("moi.ctx").read_bytes()
    finally:
        (documents / "Budget 2001.txt").unlink()


def test_a_button_without_a_hover_text_leaves_the_mouse_alone(product):
    settings = product.file("folvarin.ini")
    text = settings.read_bytes()
    assert b"bulle(9," in text, text
    kept = [line for line in text.splitlines(keepends=True) if not line.startswith(b"bulle(9,")]
    settings.write_bytes(b"".join(kept))
    _, window = open_agenda(product)
    label_shown = lambda: any(w.visible and w.class_name == "KavelEtiquette" for w in product.windows())
    for control_id, labelled in ((10040, True), (10042, False)):  # quit, then minimise
        harness.xdotool("mousemove", "--sync", *map(str, child(product, window, control_id=control_id).centre))
        if labelled:
            harness.wait_for(lambda: label_shown() and child(product, window, control_id=control_id).captures,
                             "the label of the quit button, which holds the mouse")
        else:
            harness.wait_for(lambda: not label_shown(), "the label to go")
            assert not child(product, window, control_id=control_id).captures
            assert not any(w.captures for w in product.windows() if w.process == window.process)


if __name__ == "__main__":
    harness.main(globals())
