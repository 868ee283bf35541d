"""Typing into the library explorer's fields as a user does: the favourite entry takes the keyboard although the
hover labels of its buttons show, what is typed replaces its hints, a right click pastes an address (or, with
nothing to paste, opens the field's own menu), and a long comment wraps in its field, where Enter breaks the line."""

import harness
from agenda import OUI, anywhere, child, click_at, comment_a_document, documents_folder, open_agenda, point, \
    quit_answering

NEW_FAVOURITE, VALIDATE = (258, 457), (195, 239)
NAME, ADDRESS = 11001, 11002


def label(product):
    """The label window while it shows a text."""
    return next((w for w in product.windows() if w.class_name == "KavelEtiquette" and w.visible and
                 w.rect[2] > w.rect[0]), None)


def hover_and_click(product, window, at, stays=True):
    """Clicks a picture button with the pointer resting on it, so that its hover label shows again after the
    click, as it does for a user, while the button `stays`."""
    x, y = at
    harness.xdotool("mousemove", "--sync", *point(window, x - 1, y))
    harness.xdotool("mousemove", "--sync", *point(window, x, y))
    harness.wait_for(lambda: label(product), "the button's hover label")
    harness.xdotool("click", "1")
    harness.xdotool("mousemove", "--sync", *point(window, x + 1, y))
    if stays:
        harness.wait_for(lambda: label(product), "the hover label after the click")


def click_field(product, field):
    """Moves onto the field, lets the last button's hover label go, then clicks it."""
    harness.xdotool("mousemove", "--sync", *map(str, field.centre))
    harness.wait_for(lambda: label(product) is None, "the hover label to go")
    product.click(field)


def text_of(product, window, control_id, text):
    return harness.wait_for(lambda: (c := child(product, window, control_id=control_id)) and c.text == text and c,
                            f"control {control_id} to read {text!r}")


def open_the_entry(product):
    program, window = open_agenda(product)
    click_at(window, 604, 300)  # Internet
    harness.wait_for(lambda: child(product, window, control_id=10069).visible, "the favourites layout")
    hover_and_click(product, window, NEW_FAVOURITE)
    harness.wait_for(lambda: child(product, window, control_id=NAME), "the name field")
    return program, window


def test_the_entry_takes_what_is_typed_over_its_hover_labels_and_hints(product):
    program, window = open_the_entry(product)
    product.type("Kavel")  # no click into the field: the entry gave it the keyboard
    text_of(product, window, NAME, "Kavel")

    product.key(*["BackSpace"] * 5)
    hover_and_click(product, window, VALIDATE)  # no name
    text_of(product, window, NAME, "Ajouter un nom ici")
    product.type("Kavel")
    text_of(product, window, NAME, "Kavel")

    click_field(product, child(product, window, control_id=ADDRESS))
    product.key("End", *["BackSpace"] * len("http://www."))
    hover_and_click(product, window, VALIDATE)  # no address
    text_of(product, window, ADDRESS, "Ajouter une URL ici")
    product.type("kavel.example")
    address = text_of(product, window, ADDRESS, "kavel.example")
    product.snapshot("hints")

    hover_and_click(product, window, VALIDATE, stays=False)
    product.wait_gone(address)
    quit_answering(product, window, OUI)
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    saved = product.file("moi.ctx").read_bytes()
    assert b'docu_net("uuu","URL","Kavel","kavel.example")' in saved, saved


def test_a_right_click_pastes_an_address_over_the_whole_field(product):
    _, window = open_the_entry(product)
    # With nothing to paste, the field's own menu opens and the address is left as it was.
    address = child(product, window, control_id=ADDRESS)
    harness.xdotool("mousemove", "--sync", *map(str, address.centre))
    harness.wait_for(lambda: label(product) is None, "the hover label to go")
    product.right_click(address)
    harness.wait_for(lambda: any(w.class_name == "#32768" and w.visible for w in product.windows()),
                     "the field's menu")
    product.snapshot("empty_clipboard")
    product.key("Escape")
    harness.wait_for(lambda: not any(w.class_name == "#32768" and w.visible for w in product.windows()),
                     "the menu to close")
    text_of(product, window, ADDRESS, "http://www.")
    click_field(product, child(product, window, control_id=NAME))

    # Copied from the name field, as a user may do.
    product.type("http://exemple.fr")
    product.key("shift+Home", "ctrl+c")
    product.type("Exemple")
    text_of(product, window, NAME, "Exemple")

    address = child(product, window, control_id=ADDRESS)
    harness.xdotool("mousemove", "--sync", *map(str, address.centre))
    harness.wait_for(lambda: label(product) is None, "the hover label to go")
    product.right_click(address)
    text_of(product, window, ADDRESS, "http://exemple.fr")
    product.snapshot("paste")
    assert not any(w.class_name == "#32768" and w.visible for w in product.windows()), "no edit menu"


def test_a_long_comment_wraps_in_its_field(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        _, window = open_agenda(product)
        comment_a_document(product, window)
        comment = anywhere(product, 10036)
        product.type("Les chiffres de 2001, avec ceux du second semestre")  # the field has the keyboard
        wrapped = harness.wait_for(lambda: next((w for w in product.windows() if w.handle == comment.handle and
                                                 w.lines > 1), None), "the comment to wrap")
        assert wrapped.text == "Les chiffres de 2001, avec ceux du second semestre", wrapped.text
        # Enter breaks the line: the window, which is no dialog, leaves the key to the field.
        product.key("Return")
        product.type("A revoir")
        broken = harness.wait_for(lambda: next((w for w in product.windows() if w.handle == comment.handle and
                                                w.text.endswith("A revoir")), None), "the second line")
        assert broken.text == "Les chiffres de 2001, avec ceux du second semestre\r\nA revoir", broken.text
        product.snapshot("comment")
    finally:
        (documents / "Budget 2001.txt").unlink()


if __name__ == "__main__":
    harness.main(globals())
