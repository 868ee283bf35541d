"""A whole consultation of a shipped base as a user runs it in the shell: every question answered by a click,
the advice shown and said at the end. The questions, their answers, what is concluded and the order in which the
values come are those of kvtool's consultation of the same base file with the same answers."""

import os
import shutil
import subprocess

import harness
from dialogue_test import ANSWER, DEDUCTION, Bubble, on_show, spoken, start_with_speech, trace

BASE = "Accueil et diag"
# What the user picks, one per question.
CHOICES = ["Un logiciel manque à la liste", "OUI", "NON"]


def reference_consultation(product):
    """kvtool's consultation of the shipped base with those answers, in a folder of its own beside the product:
    the steps as (question, answers offered, answer picked, lines deduced after it), then the known values in the
    order in which they came."""
    folder = product.folder.parent / "kvtool"
    folder.mkdir()
    for name in (BASE + ".kv", "kv.trd", "win.trd", "init.trd"):
        shutil.copy2(product.file(name), folder)
    given = "\n".join(CHOICES + ["#"]) + "\n"
    out = subprocess.run([os.environ["KAVEL_KVTOOL"], "consult", BASE], cwd=folder, input=given.encode("utf-8"),
                         capture_output=True, check=True, timeout=60).stdout.decode("utf-8").splitlines()
    steps, values = [], []
    for line in out:
        if line.startswith("? "):
            text, offered = line[2:].rsplit(" [", 1)
            steps.append([text, offered.rstrip("]").split("|"), CHOICES[len(steps)], []])
        elif line.startswith("= "):
            steps[-1][3].append(line[2:])
        elif line.startswith("# "):
            values.append(line[2:].split("=", 1)[0])
        elif line.startswith("! "):
            raise AssertionError(f"kvtool showed a note: {line}")
    return steps, values


def test_a_consultation_answered_by_clicks_follows_the_engine(product):
    bubble = start_with_speech(product, "Accueil", "et", "diag")
    steps, values = reference_consultation(product)
    assert [s[0] for s in steps] == ["Bienvenue\xa0! Qu'est-ce qui ne va pas\xa0?",
                                     "Ce logiciel a-t-il un raccourci sur le Bureau ou dans le menu Démarrer\xa0?",
                                     "Ce raccourci est-il là pour tous les utilisateurs de l'ordinateur\xa0?"]
    advice = steps[-1][3]
    assert advice and all(not s[3] for s in steps[:-1])

    for question, offered, choice, _ in steps:
        harness.wait_for(lambda: on_show(product) == question, f"the question {question!r}")
        harness.wait_for(lambda: question in spoken(product), "the question to be said")
        assert len(bubble.answers(len(offered))) == len(offered)
        bubble.click_answer(offered.index(choice), len(offered))

    # The advice, said and written in red, with nothing left to answer.
    for line in advice:
        harness.wait_for(lambda: line in spoken(product), f"the advice {line!r} to be said")
    harness.wait_for(lambda: bubble.look().lines(DEDUCTION) and not bubble.lines(ANSWER), "the advice in red")
    product.take_screenshot().rename(product.folder.parent / "consultation.png")

    # Each question was put once, in the engine's order, and the values came as they came in kvtool.
    questions = [s[0] for s in steps]
    assert [s for s in spoken(product) if s in questions] == questions
    recorded = [line[len("maj ins base "):] for line in trace(product) if line.startswith("maj ins base ")]
    assert [named(r, values) for r in recorded] == values


def named(line, names):
    """The name that a trace line of a recorded value begins with; the line itself when none does."""
    return next((n for n in names if line == n or line.startswith(n + " ")), line)


if __name__ == "__main__":
    harness.main(globals())
