"""A favourite typed into the library explorer's URL entry: kept when the user answers "OUI" on leaving,
dropped when he answers "NON"."""

import harness

from folvarin_filing_test import child, click_at


def enter_a_favourite(product):
    program = product.start("folvarin.exe")
    window = product.window(class_name="KavelAgenda")
    harness.wait_for(lambda: child(product, window, "couverture"), "the start screen")
    click_at(window, 520, 52)  # moi
    harness.wait_for(lambda: child(product, window, "couverture") is None, "the start screen to close")
    click_at(window, 604, 300)  # Internet
    harness.wait_for(lambda: child(product, window, control_id=10069).visible, "the favourites layout")

    click_at(window, 258, 457)  # new favourite
    name = harness.wait_for(lambda: child(product, window, control_id=11001), "the name field")
    product.click(name)
    product.type("Kavel")
    product.click(child(product, window, control_id=11002))
    product.key("End")
    product.type("kavel.example")
    click_at(window, 195, 239)  # validate
    product.wait_gone(name)
    return program, window


def leave(product, window, answer):
    click_at(window, 574, 456)  # quit
    dialog = harness.wait_for(lambda: next((w for w in product.windows()
                                            if w.visible and w.text == "Enregistrement"), None), "the question")
    product.click(harness.wait_for(lambda: product.control(dialog, answer), "the answer"))


FAVOURITE = b'"Kavel","http://www.kavel.example")'


def test_a_favourite_is_saved_on_oui(product):
    program, window = enter_a_favourite(product)
    leave(product, window, 10016)  # OUI
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    assert FAVOURITE in product.file("moi.ctx").read_bytes()


def test_a_favourite_is_dropped_on_non(product):
    program, window = enter_a_favourite(product)
    before = product.file("moi.ctx").read_bytes()
    leave(product, window, 10017)  # NON
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    assert product.file("moi.ctx").read_bytes() == before
    assert FAVOURITE not in before


if __name__ == "__main__":
    harness.main(globals())
