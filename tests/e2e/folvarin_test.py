"""The library explorer from its first start: the users are made, the start screen opens, a user's agenda
shows its tabs, a second copy hands over to the first, and leaving writes the settings back."""

import harness


def agenda(product):
    return product.window(class_name="KavelAgenda")


def child(product, window, class_name=None, control_id=None):
    for candidate in product.windows():
        if candidate.parent == window.handle and (class_name is None or candidate.class_name == class_name) \
                and (control_id is None or candidate.id == control_id):
            return candidate
    return None


def click_at(window, x, y):
    left, top, _, _ = window.rect
    harness.xdotool("mousemove", "--sync", str(left + x), str(top + y))
    harness.xdotool("click", "1")


def test_first_start_opens_the_agenda_of_the_chosen_user(product):
    program = product.start("folvarin.exe")
    window = agenda(product)
    harness.wait_for(lambda: child(product, window, "couverture"), "the start screen")
    for name in ("biblio.uti", "moi.ctx", "toi.ctx"):
        assert product.file(name).exists(), name

    click_at(window, 520, 52)  # the first user's tab
    harness.wait_for(lambda: child(product, window, "couverture") is None, "the start screen to close")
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
