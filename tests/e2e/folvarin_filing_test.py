"""Filing in the library explorer: a document found at the first start is dragged into the user's selection,
and quitting with "OUI" saves the library after keeping the previous file as its backup."""

import harness


def child(product, window, class_name=None, control_id=None):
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


def drag(window, start, end):
    harness.xdotool("mousemove", "--sync", *point(window, *start))
    harness.xdotool("mousedown", "1")
    for step in range(1, 6):
        x = start[0] + (end[0] - start[0]) * step // 5
        y = start[1] + (end[1] - start[1]) * step // 5
        harness.xdotool("mousemove", "--sync", *point(window, x, y))
    harness.xdotool("mouseup", "1")


def documents_folder(product):
    """The user's documents folder in the prefix, which is made first on a new machine."""
    for folder in (product.drive_c() / "users").glob("*/Documents"):
        if folder.parent.name != "Public":
            return folder
    raise AssertionError("no documents folder in the prefix")


def test_a_found_document_is_selected_and_saved_on_leaving(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        program = product.start("folvarin.exe")
        window = product.window(class_name="KavelAgenda")
        harness.wait_for(lambda: child(product, window, "couverture"), "the start screen")
        assert b"Budget 2001.txt" in product.file("moi.ctx").read_bytes()

        click_at(window, 520, 52)  # moi
        harness.wait_for(lambda: child(product, window, "couverture") is None, "the start screen to close")
        click_at(window, 604, 100)  # Textes
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
        click_at(window, 12, 90)  # the left tab "Notes", where .txt is filed
        drag(window, (80, 40), (450, 100))  # its first line onto the selection

        click_at(window, 574, 456)  # quit
        # A dialog has the agenda as its owner.
        dialog = harness.wait_for(lambda: next((w for w in product.windows()
                                                if w.visible and w.text == "Enregistrement"), None), "the question")
        product.click(harness.wait_for(lambda: product.control(dialog, 10016), "the OUI button"))
        harness.wait_for(lambda: program.poll() is not None, "the explorer to end")

        saved = product.file("moi.ctx").read_bytes()
        assert b'Budget 2001.txt","Budget 2001")' in saved, saved
        assert product.file("moi.~cx").exists()
    finally:
        (documents / "Budget 2001.txt").unlink()


if __name__ == "__main__":
    harness.main(globals())
