"""An update of the library explorer's documents: the scope is asked, a document that appeared since the
first start is reported in the modifications window, which its close button takes away, and the library
that the update changed is saved on leaving with "OUI"."""

import harness
from agenda import OUI, QUIT, child, choose_moi, click_at, documents_folder, quit_saving, start


def visible_with(product, control_id):
    """The visible window that holds a visible control of that id."""
    def found():
        for control in product.windows():
            if control.id == control_id and control.visible:
                return next((w for w in product.windows() if w.handle == control.parent and w.visible), None)
        return None
    return harness.wait_for(found, f"the window of control {control_id}")


def ask_an_update(product, document):
    """Opens the agenda of "moi" on "Textes" with `document` new in the documents folder since the first start,
    and clicks the update; the explorer, its window and the scope question."""
    program, window = start(product)
    (documents_folder(product) / document).write_bytes(b"1\r\n")
    choose_moi(product, window)
    click_at(window, 604, 100)  # Textes
    harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
    click_at(window, 217, 457)  # update
    return program, window, visible_with(product, 10002)


def test_an_update_reports_a_new_document(product):
    try:
        program, window, scope = ask_an_update(product, "Devis 2002.txt")
        product.click(product.control(scope, 10002))  # "à Mes Documents"

        report = harness.wait_for(lambda: child(product, window, "KavelModifications"), "the modifications window")
        found = harness.wait_for(lambda: product.control(report, 22222), "the sorted list of what was found")
        assert any("Devis 2002.txt" in line for line in found.items), found.items
        # The count is drawn once the report is complete, and the close button blinks from then on.
        count = f"nb_éléments_découverts={len(found.items)}\r\n".encode("cp1252")
        harness.wait_for(lambda: count in product.file("folvarin.tra").read_bytes(), "the count's trace")
        trace = product.file("folvarin.tra").read_bytes()
        assert "nb_éléments_découverts?\r\n".encode("cp1252") in trace, trace
        assert b"assert timer_modifications\r\n" in trace, trace
        product.click(harness.wait_for(lambda: product.control(report, 10017), "the close button"))
        product.wait_gone(report)

        quit_saving(product, program, window)
        assert b"Devis 2002.txt" in product.file("moi.ctx").read_bytes()
    finally:
        (documents_folder(product) / "Devis 2002.txt").unlink(missing_ok=True)


def test_escape_on_the_scope_question_searches_my_documents_without_a_report(product):
    try:
        program, window, scope = ask_an_update(product, "Devis 2003.txt")
        product.key("Escape")  # the close box: the documents folder, with no report
        product.wait_gone(scope)
        assert child(product, window, "KavelModifications") is None

        def question():
            # Quitting is refused while the update runs; then the changes it made are asked about.
            click_at(window, *QUIT)
            return next((w for w in product.windows() if w.visible and w.text == "Enregistrement"), None)
        asked = harness.wait_for(question, "the question about the update's changes")
        product.click(harness.wait_for(lambda: product.control(asked, OUI), "the answer"))
        harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
        assert b"Devis 2003.txt" in product.file("moi.ctx").read_bytes()
    finally:
        (documents_folder(product) / "Devis 2003.txt").unlink(missing_ok=True)


if __name__ == "__main__":
    harness.main(globals())
