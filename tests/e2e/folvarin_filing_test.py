"""Filing in the library explorer: a document found at the first start is dragged into the user's selection,
and quitting with "OUI" saves the library after keeping the previous file as its backup; a move with Shift held
leaves a pressed line's zoom label in place."""

import harness
from agenda import child, click_at, documents_folder, drag, open_agenda, point, quit_saving


def zoom_label(product):
    return next((w for w in product.windows() if w.class_name == "KavelEtiquette" and w.visible and
                 w.rect[2] > w.rect[0]), None)


def test_a_found_document_is_selected_and_saved_on_leaving(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        program, window = open_agenda(product)
        assert b"Budget 2001.txt" in product.file("moi.ctx").read_bytes()
        click_at(window, 604, 100)  # Textes
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
        click_at(window, 12, 90)  # the left tab "Notes", where .txt is filed
        drag(window, (80, 40), (450, 100))  # its first line onto the selection
        trace_line = b"remplir_les_listes_docu Textes Notes\r\n"
        harness.wait_for(lambda: trace_line in product.file("folvarin.tra").read_bytes(), "the found list's trace")
        quit_saving(product, program, window)

        saved = product.file("moi.ctx").read_bytes()
        assert b'Budget 2001.txt","Budget 2001")' in saved, saved
        assert product.file("moi.~cx").exists()
    finally:
        (documents / "Budget 2001.txt").unlink()


def test_a_move_with_shift_held_leaves_the_zoom_label(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        _, window = open_agenda(product)
        click_at(window, 604, 100)  # Textes
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
        click_at(window, 12, 90)  # Notes
        press_and_move_with_shift(product, window)
    finally:
        (documents / "Budget 2001.txt").unlink()


def press_and_move_with_shift(product, window):
    harness.xdotool("mousemove", "--sync", *point(window, 80, 40))  # the found document
    harness.xdotool("mousedown", "1")
    try:
        shown = harness.wait_for(lambda: zoom_label(product), "the zoom label")
        harness.xdotool("keydown", "shift")
        try:
            harness.xdotool("mousemove", "--sync", *point(window, 80, 60))
            harness.xdotool("keyup", "shift")
            # Had the move with Shift held acted, 20 pixels below the press, the label would be gone.
            assert zoom_label(product) and zoom_label(product).rect == shown.rect
            product.snapshot("shift_move")
        finally:
            harness.xdotool("keyup", "shift")
        harness.xdotool("mousemove", "--sync", *point(window, 80, 62))
        harness.wait_for(lambda: zoom_label(product) is None, "the label to go on a plain move")
    finally:
        harness.xdotool("mouseup", "1")


if __name__ == "__main__":
    harness.main(globals())
