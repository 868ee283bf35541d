"""A favourite typed into the library explorer's URL entry: filed by a drag and kept when the user answers "OUI"
on leaving, dropped when he answers "NON"."""

import harness
from agenda import NON, OUI, child, click_at, drag, open_agenda, quit_answering


def enter_a_favourite(product):
    program, window = open_agenda(product)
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


FAVOURITE = b'"Kavel","http://www.kavel.example")'


def test_a_favourite_is_filed_and_saved_on_oui(product):
    program, window = enter_a_favourite(product)
    drag(window, (80, 40), (400, 60))  # the only unfiled favourite onto "Jeux"
    quit_answering(product, window, OUI)
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    saved = product.file("moi.ctx").read_bytes()
    assert b'docu_net("uuu","Jeux",' + FAVOURITE in saved, saved


def test_a_favourite_is_dropped_on_non(product):
    program, window = enter_a_favourite(product)
    before = product.file("moi.ctx").read_bytes()
    quit_answering(product, window, NON)
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    assert product.file("moi.ctx").read_bytes() == before
    assert FAVOURITE not in before


if __name__ == "__main__":
    harness.main(globals())
