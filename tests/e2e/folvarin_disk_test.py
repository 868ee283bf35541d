"""Little room left on the disk: the explorer asks at its start whether to go on, and only the question's
buttons answer it; a second copy started meanwhile hands over to the first."""

import harness
from agenda import child, error_report, owned

OUI, NON = 10013, 10014


def always_short_of_room(product):
    """Raises the free-space limit to 100 %: every disk is under it."""
    settings = product.file("folvarin.ini")
    text = settings.read_bytes()
    assert b',1,"Il reste' in text, text
    settings.write_bytes(text.replace(b',1,"Il reste', b',100,"Il reste'))


def test_escape_and_the_close_box_leave_the_question_to_its_buttons(product):
    always_short_of_room(product)
    for answer in (NON, OUI):
        program = product.start("folvarin.exe")
        question = owned(product, "Disque")
        product.key("Escape")
        product.send(question, "close")
        # The click comes after the key: had either answered, the button would be gone or the wrong one.
        product.click(harness.wait_for(lambda: product.control(question, answer), "the answer"))
        if answer == NON:
            harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
            assert not (product.folder / "biblio.uti").exists()
        else:
            window = product.window(class_name="KavelAgenda")
            harness.wait_for(lambda: child(product, window, "couverture"), "the start screen", timeout=120)


def test_a_copy_started_while_the_first_start_asks_hands_over(product):
    always_short_of_room(product)
    program = product.start("folvarin.exe")
    question = owned(product, "Disque")  # before the first exploration
    agenda = product.window(class_name="KavelAgenda")
    assert f"handle_principal({agenda.handle & 0xFFFFFFFF})".encode() in product.file("folvarin.hap").read_bytes()
    second = product.start("folvarin.exe")
    harness.wait_for(lambda: second.poll() is not None, "the second copy to end")
    assert len([w for w in product.windows() if w.class_name == "KavelAgenda"]) == 1
    product.click(harness.wait_for(lambda: product.control(question, OUI), "the answer"))
    harness.wait_for(lambda: child(product, agenda, "couverture"), "the start screen", timeout=120)
    assert program.poll() is None

    # Out of sight, the first copy comes back to the front when another starts.
    product.send(agenda, "minimise")
    harness.wait_for(lambda: as_now(product, agenda).iconic, "the agenda to be minimised")
    third = product.start("folvarin.exe")
    harness.wait_for(lambda: third.poll() is not None, "the third copy to end")

    def restored_in_front():
        now = as_now(product, agenda)
        return not now.iconic and now.foreground
    harness.wait_for(restored_in_front, "the agenda restored, in front")

    # Without the file that names the first copy, the next one says so and ends; the first runs on.
    (product.folder / "folvarin.hap").unlink()
    fourth = product.start("folvarin.exe")
    report, texts = error_report(product)
    assert any(t.startswith("PROGRAM ERROR.") and "folvarin.hap" in t for t in texts), texts
    product.snapshot("unreadable_hap")
    product.click(harness.wait_for(lambda: product.control(report, 1), "the report's button"))
    harness.wait_for(lambda: fourth.poll() is not None, "the fourth copy to end")
    assert program.poll() is None


def as_now(product, window):
    """The window as it is now."""
    return next(w for w in product.windows() if w.handle == window.handle)


if __name__ == "__main__":
    harness.main(globals())
