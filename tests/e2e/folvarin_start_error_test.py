"""A start that stops at a failing step: the program error is shown and the agenda stays open, as far as it got,
until the user closes it."""

import subprocess

import harness
from agenda import child, error_report, start

IDOK = 1


def close_the_report(product):
    report, texts = error_report(product)
    product.click(harness.wait_for(lambda: product.control(report, IDOK), "the report's button"))
    product.wait_gone(report)
    return texts


def drawn_share(product, window, label):
    """The share of the window's client area, on a screenshot, that is not left black."""
    shot = product.snapshot(label)
    left, top, right, bottom = window.rect
    crop = f"{right - left - 40}x{bottom - top - 40}+{left + 20}+{top + 20}"
    result = subprocess.run(["convert", str(shot), "-crop", crop, "+repage", "-fill", "white", "+opaque", "black",
                             "-format", "%[fx:mean]", "info:"], capture_output=True, text=True, timeout=30,
                            check=True)
    return float(result.stdout)


def test_a_missing_picture_leaves_the_agenda_drawn_with_what_was_loaded(product):
    # A first start explores the machine, which lets the agenda paint before any picture is loaded; the
    # missing one, read after the agenda's own, stops the start: the agenda is drawn once the report closes.
    (product.folder / "agenda" / "validation_url.bmp").unlink()
    program = product.start("folvarin.exe")
    texts = close_the_report(product)
    assert any(t.startswith("PROGRAM ERROR.") and "validation_url.bmp" in t for t in texts), texts

    agenda = product.window(class_name="KavelAgenda")
    harness.wait_for(lambda: drawn_share(product, agenda, "missing_picture") > 0.5, "the agenda to be drawn")
    assert program.poll() is None
    assert child(product, agenda, "couverture") is None
    product.send(agenda, "close")
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")


def test_without_the_shell_library_the_agenda_stays_open(product):
    # A first start explores the machine, which needs the library too; the next one only draws the agenda.
    first, window = start(product)
    product.send(window, "close")
    harness.wait_for(lambda: first.poll() is not None, "the first start to end")
    (product.folder / "tobl.dll").unlink()
    program = product.start("folvarin.exe")
    texts = close_the_report(product)
    assert any(t.startswith("PROGRAM ERROR.") and "Impossible de charger tobl.dll" in t for t in texts), texts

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
