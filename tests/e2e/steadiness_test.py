"""Long use leaks nothing: many tab changes in the library explorer and many answers of the voice shell leave
the number of windows, GDI objects, window-manager objects and kernel handles where they were after the first
round. KAVEL_STEADY_ROUNDS sets how many (60 by default; 1000 for the full check, about five minutes).

Under Wine, GetGuiResources and GetProcessHandleCount answer 0: kvprobe then counts the handles in the system's
list of handles and the GDI objects in the process's GDI handle table, and the process's windows stand in for its
window-manager objects."""

import os

import harness
from agenda import child, click_at, open_agenda
from folvarin_tabs_test import TABS
from voiceshell_programs_test import lines, prepare, say

ROUNDS = int(os.environ.get("KAVEL_STEADY_ROUNDS", "60"))
# A handle or two may come and go with the system's own caches; a leak grows with the rounds.
SLACK = {"windows": 0, "gdi": 4, "user": 4, "handles": 8}


def assert_steady(before, after, what):
    print(f"{what}: before {before}, after {after}")
    for kind, slack in SLACK.items():
        if before[kind] >= 0 and after[kind] >= 0:
            assert after[kind] <= before[kind] + slack, f"{what}: {kind} grew from {before[kind]} to {after[kind]}"


def test_tab_changes_leak_nothing(product):
    _, window = open_agenda(product)

    def one_tour():
        for tab, point, comment, favourite in TABS:
            click_at(window, *point)
        # The last tab, "Logiciels", shows neither button: every click before it has been handled.
        harness.wait_for(lambda: not child(product, window, control_id=10065).visible and
                         not child(product, window, control_id=10069).visible, "the last tab")

    one_tour()
    before = product.resources(window.process)
    changes = len(TABS)
    while changes < ROUNDS:
        one_tour()
        changes += len(TABS)
    assert_steady(before, product.resources(window.process), f"{changes} tab changes")


def test_answers_leak_nothing(product):
    prepare(product)
    product.start("kvparole.exe")
    product.window(text="Kavel parole")
    speech_log = product.file("kvparole.log")
    harness.wait_for(lambda: "prêt" in lines(speech_log), "kvparole to be ready")
    product.start("kavlexpl.exe", "page", "1")
    bubble = product.window(class_name="KavelBulle")

    # The wake word: the shell answers each time by stopping the speech.
    def answered(count):
        harness.wait_for(lambda: sum(line == "arrête 0" for line in lines(speech_log)) >= count, f"answer {count}")

    say(product, "Bonjour Kavel")
    answered(1)
    before = product.resources(bubble.process)
    for n in range(2, ROUNDS + 2):
        say(product, "Bonjour Kavel")
        answered(n)
    assert_steady(before, product.resources(bubble.process), f"{ROUNDS} answers")


if __name__ == "__main__":
    harness.main(globals())
