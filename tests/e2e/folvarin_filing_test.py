"""Filing in the library explorer: a document found at the first start is dragged into the user's selection,
and quitting with "OUI" saves the library after keeping the previous file as its backup."""

import harness
from agenda import child, click_at, documents_folder, drag, open_agenda, quit_saving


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


if __name__ == "__main__":
    harness.main(globals())
