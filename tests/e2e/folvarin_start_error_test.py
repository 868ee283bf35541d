"""A start that stops at a failing step: the program error is shown and the agenda stays open, as far as it got,
until the user closes it."""

import harness
from agenda import child, start

IDOK = 1


def test_without_the_shell_library_the_agenda_stays_open(product):
    # A first start explores the machine, which needs the library too; the next one only draws the agenda.
    first, window = start(product)
    product.send(window, "close")
    harness.wait_for(lambda: first.poll() is not None, "the first start to end")
    (product.folder / "tobl.dll").unlink()
    program = product.start("folvarin.exe")
    report = harness.wait_for(lambda: next((w for w in product.windows() if w.visible and w.text == "Kavel"
                                            and w.class_name == "#32770"), None), "the error report")
    texts = [w.text for w in product.windows() if w.parent == report.handle]
    assert any(t.startswith("PROGRAM ERROR.") and "Impossible de charger tobl.dll" in t for t in texts), texts
    product.click(harness.wait_for(lambda: product.control(report, IDOK), "the report's button"))
    product.wait_gone(report)

    agenda = product.window(class_name="KavelAgenda")
    product.snapshot("without_tobl")
    assert program.poll() is None
    assert child(product, agenda, "couverture") is None  # the start screen comes after the outline
    assert not any(w.visible for w in product.windows() if w.parent == agenda.handle)

    product.send(agenda, "close")
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    # Read whole at the start, the settings are written back with the window's place.
    assert b"position_explorateur(rct(" in product.file("folvarin.ini").read_bytes()


if __name__ == "__main__":
    harness.main(globals())
