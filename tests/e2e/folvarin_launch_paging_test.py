"""Launching and paging in the library explorer: a program of "Logiciels" filed in a category by a drag
starts on a double click there, and the page buttons bring the documents past the first page into view."""

import importlib.machinery
import importlib.util

import harness
from agenda import child, click_at, documents_folder, drag, open_agenda, quit_saving

LINES = 27  # the lines of a page


def start_menu_writer():
    loader = importlib.machinery.SourceFileLoader("start_menu", str(harness.SOURCE / "scripts" / "start-menu"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def test_a_program_filed_by_a_drag_starts_on_a_double_click(product):
    notepad = "C:\\windows\\system32\\notepad.exe"
    link = harness.PREFIX / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / \
        "Kavel-essai" / "Bloc-notes.lnk"
    link.parent.mkdir(parents=True, exist_ok=True)
    link.write_bytes(start_menu_writer().shortcut(notepad, "C:\\windows\\system32"))
    try:
        _, window = open_agenda(product)
        drag(window, (80, 40), (400, 140))  # the first program, the only one, into "Travail"
        before = {w.handle for w in product.windows()}
        product.double_click(window, at=(400, 122))  # the first line of "Travail"
        harness.wait_for(lambda: any(w.visible and w.parent == 0 and w.handle not in before and
                                     "Notepad" in w.text for w in product.windows()), "the program's window")
    finally:
        link.unlink()
        link.parent.rmdir()


def test_the_page_buttons_show_the_last_page(product):
    documents = documents_folder(product)
    names = [f"Note {i:02}.txt" for i in range(LINES + 3)]
    for name in names:
        (documents / name).write_bytes(b"1\r\n")
    try:
        program, window = open_agenda(product)
        click_at(window, 604, 100)  # Textes
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
        click_at(window, 12, 90)  # Notes, where .txt is filed
        # 30 notes: a page down shows the last full page, from the fourth note on.
        click_at(window, 260, 350)  # page down
        drag(window, (80, 40), (450, 100))  # its first line into the selection
        quit_saving(product, program, window)
        assert b'Note 03.txt","Note 03")' in product.file("moi.ctx").read_bytes()
    finally:
        for name in names:
            (documents / name).unlink(missing_ok=True)


if __name__ == "__main__":
    harness.main(globals())
