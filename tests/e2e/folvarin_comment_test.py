"""A selected document of the library explorer is renamed and commented in its comment window, and both
are saved on leaving with "OUI"."""

import harness
from agenda import anywhere, comment_a_document, documents_folder, open_agenda, quit_saving


def test_a_selected_document_is_renamed_and_commented(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        program, window = open_agenda(product)
        comment_a_document(product, window)

        name = anywhere(product, 10035)
        assert name.text == "Budget 2001", name.text
        product.click(name)
        product.key("End", *["BackSpace"] * len(name.text))
        product.type("Budget annuel")
        product.click(anywhere(product, 10036))
        product.type("Les chiffres de 2001")
        product.click(anywhere(product, 10038))  # validate
        product.wait_gone(name)

        quit_saving(product, program, window)

        saved = product.file("moi.ctx").read_bytes()
        assert b'Budget 2001.txt","Budget annuel")' in saved, saved
        assert b'commentaire("Budget annuel","Les chiffres de 2001")' in saved, saved
    finally:
        (documents / "Budget 2001.txt").unlink()


if __name__ == "__main__":
    harness.main(globals())
