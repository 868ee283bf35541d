"""The toolbar of the library explorer from the keyboard (Space on the button that has the focus): the change
of user saves at once and leaves nothing to ask, the global update opens its report as the mouse's does,
quitting asks about the changes; and the voice-shell buttons of the pages start one shell at a time, a click
with Shift held taking the mouse's way."""

import harness
from agenda import NON, child, choose_moi, click_at, documents_folder, drag, open_agenda, owned, \
    press_space_on, shift_click_at

USERS, GLOBAL_UPDATE, QUIT = 10028, 10066, 10040
LEFT_SHELL, RIGHT_SHELL = (62, 452), (371, 452)


def select_a_document(product, window):
    click_at(window, 604, 100)  # Textes
    harness.wait_for(lambda: child(product, window, control_id=10065).visible, "the documents layout")
    click_at(window, 12, 90)  # Notes, where .txt is filed
    drag(window, (80, 40), (450, 100))  # its first line into the selection


def test_the_keyboard_change_of_user_saves_and_leaves_nothing_to_ask(product):
    documents = documents_folder(product)
    (documents / "Budget 2001.txt").write_bytes(b"1\r\n")
    try:
        program, window = open_agenda(product)
        select_a_document(product, window)
        press_space_on(product, window, USERS)
        harness.wait_for(lambda: child(product, window, "couverture"), "the start screen")
        assert b'Budget 2001.txt","Budget 2001")' in product.file("moi.ctx").read_bytes()

        choose_moi(product, window)
        click_at(window, 574, 456)  # quit: nothing changed since the save, no question
        harness.wait_for(lambda: program.poll() is not None, "the explorer to end")
    finally:
        (documents / "Budget 2001.txt").unlink()


def test_the_keyboard_global_update_opens_its_report_and_quitting_asks(product):
    program, window = open_agenda(product)
    press_space_on(product, window, GLOBAL_UPDATE)
    report = harness.wait_for(lambda: child(product, window, "KavelModifications"), "the modifications window")
    close = harness.wait_for(lambda: product.control(report, 10017), "the report's close button")
    product.click(close)
    product.wait_gone(report)

    press_space_on(product, window, QUIT)
    question = owned(product, "Enregistrement")
    product.key("Escape")  # the question must be answered by a button
    product.click(harness.wait_for(lambda: product.control(question, NON), "the NON button"))
    harness.wait_for(lambda: program.poll() is not None, "the explorer to end")


def shells(product):
    return [w for w in product.windows() if w.class_name == "KavelBulle" and w.visible]


def test_the_page_buttons_start_one_voice_shell_at_a_time(product):
    _, window = open_agenda(product)
    click_at(window, *LEFT_SHELL)
    first = harness.wait_for(lambda: shells(product), "the first shell")[0]
    shift_click_at(window, *RIGHT_SHELL)  # the mouse's way all the same
    second = harness.wait_for(lambda: (s := shells(product)) and first.process not in [w.process for w in s] and s,
                              "the second shell alone", timeout=60)[0]
    press_space_on(product, window, 10068)
    harness.wait_for(lambda: (s := shells(product)) and second.process not in [w.process for w in s],
                     "the third shell alone", timeout=60)
    trace = product.file("folvarin.tra").read_bytes()
    assert b"process_kavel1 " in trace and b"process_kavel2 " in trace and b"process_kavel4 " in trace, trace
    assert b"process_kavel3 " not in trace, trace


if __name__ == "__main__":
    harness.main(globals())
