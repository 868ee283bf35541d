"""The library explorer from its first start: the users are made, the start screen opens, a user's agenda
shows its tabs, a second copy hands over to the first, and leaving writes the settings back."""

import harness
from agenda import child, choose_moi, click_at, start


def test_first_start_opens_the_agenda_of_the_chosen_user(product):
    program, window = start(product)
    for name in ("biblio.uti", "moi.ctx", "toi.ctx"):
        assert product.file(name).exists(), name

    choose_moi(product, window)
    harness.wait_for(lambda: child(product, window, "KavelListe"), "the lists of the programs")
    assert not child(product, window, control_id=10065).visible  # the documents' comment button

    click_at(window, 604, 100)  # the tab "Textes"
    harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")

    second = product.start("folvarin.exe")
    harness.wait_for(lambda: second.poll() is not None, "the second copy to end")
    assert len([w for w in product.windows() if w.class_name == "KavelAgenda"]) == 1

    click_at(window, 300, 20)  # the binding: the agenda has the keyboard
    product.key("alt+F4")  # nothing changed: no question
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    assert b"position_explorateur(rct(" in product.file("folvarin.ini").read_bytes()


if __name__ == "__main__":
    harness.main(globals())
