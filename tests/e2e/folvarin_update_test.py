"""An update of the library explorer's documents: the scope is asked, a document that appeared since the
first start is reported in the modifications window, which its close button takes away, and the library
that the update changed is saved on leaving with "OUI"."""

import harness
from agenda import child, choose_moi, click_at, documents_folder, quit_saving, start


def visible_with(product, control_id):
    """The visible window that holds a visible control of that id."""
    def found():
        for control in product.windows():
            if control.id == control_id and control.visible:
                return next((w for w in product.windows() if w.handle == control.parent and w.visible), None)
        return None
    return harness.wait_for(found, f"the window of control {control_id}")


def test_an_update_reports_a_new_document(product):
    documents = documents_folder(product)
    try:
        program, window = start(product)
        (documents / "Devis 2002.txt").write_bytes(b"1\r\n")
        choose_moi(product, window)
        click_at(window, 604, 100)  # Textes
        harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")

        click_at(window, 217, 457)  # update
        scope = visible_with(product, 10002)
        product.click(product.control(scope, 10002))  # "à Mes Documents"

        report = harness.wait_for(lambda: child(product, window, "KavelModifications"), "the modifications window")
        found = harness.wait_for(lambda: product.control(report, 22222), "the sorted list of what was found")
        assert any("Devis 2002.txt" in line for line in found.items), found.items
        product.click(harness.wait_for(lambda: product.control(report, 10017), "the close button"))
        product.wait_gone(report)

        quit_saving(product, program, window)
        assert b"Devis 2002.txt" in product.file("moi.ctx").read_bytes()
    finally:
        (documents / "Devis 2002.txt").unlink(missing_ok=True)


if __name__ == "__main__":
    harness.main(globals())
