"""The assistant's dialogue in her bubble: a consultation answered by clicks and by typed phrases, going back, a
sub-expertise that hands back to its caller, the run-time dialog of a base, and the bubble at each of its heights.
What the bubble shows is read from the screen; what she says is read from the speech side's log."""

import os
import re
import subprocess

import harness

USERS = 'nom_utilisateur("Paul")\r\nutilisateur_actuel("Paul")\r\n'
LIBRARY = 'docu("txt","C:\\\\lettre.txt","lettre")\r\n'

# The bubble's colours, as drawn.
ANSWER = (0, 0, 164)
HIGHLIGHT = (51, 51, 255)
DEDUCTION = (255, 0, 0)
QUESTION = (0, 0, 0)


def prepare(product):
    product.file("biblio.uti").write_bytes(USERS.encode("cp1252"))
    product.file("Paul.ctx").write_bytes(LIBRARY.encode("cp1252"))


def speech_log(product):
    path = product.file("kvparole.log")
    return path.read_bytes().decode("cp1252").splitlines() if path.exists() else []


def spoken(product):
    """What the shell handed to the speech side to say, in order."""
    return [line[4:] for line in speech_log(product) if line.startswith("dis ")]


def trace(product):
    path = product.file("kavel.tra")
    return path.read_bytes().decode("cp1252", "replace").splitlines() if path.exists() else []


def on_show(product):
    """The question that the bubble file says is on show, or None."""
    path = product.file("base.ttt")
    if not path.exists():
        return None
    match = re.search(r'les_réponses_pour_notification\("((?:[^"\\]|\\.)*)"', path.read_bytes().decode("cp1252"))
    return match.group(1) if match else None


class Bubble:
    """The bubble as it stands on the screen: which rows hold text of a colour."""

    def __init__(self, product):
        self.product = product
        self.window = product.window(class_name="KavelBulle")
        left, top, right, bottom = self.window.rect
        self.left, self.top, self.width, self.height = left, top, right - left, bottom - top
        self.pixels = b""

    def look(self):
        ppm = subprocess.run(["import", "-window", "root", "-crop",
                              f"{self.width}x{self.height}+{self.left}+{self.top}", "+repage", "-depth", "8", "ppm:-"],
                             env=self.product.environment, capture_output=True, check=True, timeout=30).stdout
        # P6, width, height, maximum, then the bytes.
        fields = ppm.split(maxsplit=4)
        self.pixels = fields[4]
        return self

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def lines(self, colour):
        """The bands of rows that hold text of that colour, top to bottom, as (top, bottom) pairs."""
        rows = [y for y in range(self.height)
                if any(self.pixel(x, y) == colour for x in range(140, 470))]
        bands = []
        for y in rows:
            if bands and y <= bands[-1][1] + 2:
                bands[-1][1] = y
            else:
                bands.append([y, y])
        return [tuple(b) for b in bands]

    def bottom(self):
        """The lowest row of the bubble's outline in the column of its text."""
        for y in range(self.height - 1, -1, -1):
            if self.pixel(300, y) != (0, 0, 0):
                return y + 1
        return 0

    def answers(self, count):
        # Painted afresh: no answer still lit from a click before.
        return harness.wait_for(lambda: len(self.look().lines(ANSWER)) >= count and not self.lines(HIGHLIGHT)
                                and self.lines(ANSWER), f"{count} answers in the bubble")

    def click_answer(self, index, count):
        # Onto the assistant's picture, off the answers: none stays lit from before.
        harness.xdotool("mousemove", "--sync", str(self.left + 60), str(self.top + 60))
        top, bottom = self.answers(count)[index]
        x, y = self.left + 200, self.top + bottom - 2
        # Highlighting needs a move onto the answer before the press.
        harness.xdotool("mousemove", "--sync", str(x - 20), str(y))
        harness.xdotool("mousemove", "--sync", str(x), str(y))
        harness.wait_for(lambda: self.look().lines(HIGHLIGHT), "the answer under the pointer to light up")
        harness.xdotool("click", "1")


def say(product, phrase):
    """Types a phrase into the speech side, as a recogniser would hand it in."""
    speech = product.window(text="Kavel parole")
    product.click(harness.wait_for(lambda: product.control(speech, 11), "the typing field"))
    product.type(phrase)
    product.click(product.control(speech, 12))


def start_with_speech(product, *application):
    prepare(product)
    product.start("kvparole.exe")
    product.window(text="Kavel parole")
    product.start("kavlexpl.exe", *application)
    return Bubble(product)


def test_the_page_button_of_the_explorer_shows_its_question(product):
    product.start("folvarin.exe")
    agenda = product.window(class_name="KavelAgenda")
    left, top, _, _ = agenda.rect
    harness.wait_for(lambda: product.file("biblio.uti").exists(), "the users")
    harness.xdotool("mousemove", "--sync", str(left + 520), str(top + 52))
    harness.xdotool("click", "1")
    button = product.wait_for_control(agenda, 10068, lambda c: c.visible, "the page's Kavel button")
    product.click(button)
    bubble = Bubble(product)
    harness.wait_for(lambda: on_show(product) == "Que voulez-vous faire avec les logiciels de cette page\xa0?",
                     "the page's question")
    assert len(bubble.answers(4)) == 4
    assert bubble.look().lines(QUESTION)


PAGE_1 = "Que voulez-vous faire avec les logiciels de cette page\xa0?"


def test_without_the_question_font_she_shows_her_question_all_the_same(product):
    fonts = product.file("kavel.pol")
    fonts.write_bytes(b"".join(line + b"\n" for line in fonts.read_bytes().splitlines()
                               if line.startswith(b"font_d")))
    bubble = start_with_speech(product, "page", "1")
    harness.wait_for(lambda: on_show(product) == PAGE_1, "the page's question")
    assert len(bubble.answers(4)) == 4
    assert bubble.look().lines(QUESTION)


def test_a_consultation_by_clicks_and_by_phrases(product):
    bubble = start_with_speech(product, "page", "1")
    harness.wait_for(lambda: PAGE_1 in spoken(product), "the question to be spoken")

    # An unknown phrase changes nothing; an offered answer said aloud is taken like a click.
    say(product, "n'importe quoi")
    harness.wait_for(lambda: "entend n'importe quoi" in speech_log(product), "the phrase to be handed in")
    assert len(bubble.answers(4)) == 4 and on_show(product) == PAGE_1
    say(product, "Ranger un logiciel")
    harness.wait_for(lambda: any(s.startswith("Faites glisser son nom") for s in spoken(product)),
                     "the advice of the phrase")
    # The speech of the question was stopped, with the code of a symbolic answer, before the advice was said.
    log = speech_log(product)
    assert log.index("arrête 23") < next(i for i, line in enumerate(log) if line.startswith("dis Faites glisser"))
    harness.wait_for(lambda: bubble.look().lines(DEDUCTION) and not bubble.lines(ANSWER), "the advice in red")


def test_a_command_that_interrupts_the_question_leaves_it_on_show(product):
    bubble = start_with_speech(product, "page", "1")
    harness.wait_for(lambda: PAGE_1 in spoken(product), "the question to be spoken")
    say(product, "Kavel lettre")  # a document of the library, which no program here opens
    harness.wait_for(lambda: "traite_log_reconnu : Kavel lettre" in trace(product), "the command to be run")
    assert len(bubble.answers(4)) == 4 and on_show(product) == PAGE_1
    bubble.click_answer(0, 4)  # Lancer un logiciel
    harness.wait_for(lambda: any(s.startswith("Double-cliquez sur son nom") for s in spoken(product)),
                     "the advice of the answer")


def test_going_back_shows_the_question_again(product):
    bubble = start_with_speech(product, "page", "1")
    harness.wait_for(lambda: PAGE_1 in spoken(product), "the question to be spoken")
    bubble.click_answer(0, 4)  # Lancer un logiciel
    advice = "Double-cliquez sur son nom dans la liste. Les flèches à côté de la liste font défiler les autres noms."
    harness.wait_for(lambda: advice in spoken(product), "the advice to be spoken")
    harness.wait_for(lambda: bubble.look().lines(DEDUCTION) and not bubble.lines(ANSWER), "the advice in red")
    product.take_screenshot().rename(product.folder.parent / "conseil.png")

    say(product, "reviens en arriere")  # kvparole spells it as the vocabulary does
    harness.wait_for(lambda: spoken(product).count(PAGE_1) == 2, "the question again")
    assert len(bubble.answers(4)) == 4 and not bubble.lines(DEDUCTION)
    product.take_screenshot().rename(product.folder.parent / "retour.png")


def test_a_sub_expertise_asks_its_questions_and_hands_back(product):
    bubble = start_with_speech(product, "Accueil", "et", "diag")
    harness.wait_for(lambda: on_show(product) == "Bienvenue\xa0! Qu'est-ce qui ne va pas\xa0?", "the welcome")
    bubble.click_answer(2, 4)  # Je n'entends rien: the sound and voice expertise
    first = "Entendez-vous un petit bruit quand vous tournez une page de l'agenda\xa0?"
    harness.wait_for(lambda: on_show(product) == first, "the sub-expertise's question")
    # Answer after answer by clicks, each as soon as it is on show.
    bubble.click_answer(1, 2)  # NON
    harness.wait_for(lambda: on_show(product) == "Les autres logiciels font-ils du bruit, une vidéo par exemple\xa0?",
                     "its second question")
    bubble.click_answer(1, 2)  # NON
    harness.wait_for(lambda: any(s.startswith("Le son de l'ordinateur est coupé") for s in spoken(product)),
                     "the sub-expertise's advice")
    harness.wait_for(lambda: bubble.look().lines(DEDUCTION) and not bubble.lines(ANSWER), "the advice in red")
    # Back in the welcome, whose rule concludes once the sub-expertise has returned.
    harness.wait_for(lambda: any(line.startswith("maj ins base conseil donné ") for line in trace(product)),
                     "the caller to conclude")
    product.take_screenshot().rename(product.folder.parent / "sous-expertise.png")


def shared_base(name):
    """The source of a base of tests/bases, which the shell's own tests also use."""
    path = harness.SOURCE / "tests" / "bases" / (name + ".kvs")
    return path.read_text(encoding="utf-8")


def test_going_back_after_a_sub_expertise_takes_back_the_callers_answer(product):
    # The answer to A states B through a file; B calls a sub-expertise, which asks S and hands back.
    compile_base(product, "annexe", shared_base("annexe"))
    product.file("b.txt").write_bytes(b"B\r\n")
    start_with_base(product, "rappel", shared_base("rappel"))
    bubble = Bubble(product)
    harness.wait_for(lambda: on_show(product) == "Est-ce qu'A ?", "the caller's question")
    bubble.click_answer(0, 2)  # OUI: the file states B, whose rule calls the sub-expertise
    harness.wait_for(lambda: on_show(product) == "Est-ce que S ?", "the sub-expertise's question")
    bubble.click_answer(0, 2)
    harness.wait_for(lambda: on_show(product) == "Est-ce que D ?", "the caller's next question")

    # The sub-expertise's answer went with it: going back takes back A, and B, which the file stated, stays.
    say(product, "reviens en arriere")
    # She says the question before the bubble file shows it: wait for both.
    harness.wait_for(lambda: spoken(product).count("Est-ce qu'A ?") == 2 and on_show(product) == "Est-ce qu'A ?",
                     "the caller's question again")
    bubble.click_answer(0, 2)
    harness.wait_for(lambda: on_show(product) == "Est-ce que D ?", "the consultation to go on")
    assert spoken(product).count("Est-ce que S ?") == 1, "the sub-expertise is not called again"
    assert sum(line.startswith("asserta dernière_réponse_pour ") for line in trace(product)) == 3
    product.take_screenshot().rename(product.folder.parent / "retour-apres-sous-expertise.png")


# Bases whose first question comes after a number of red lines, one per deduction.
def tall_base(deductions):
    lines = ['entité("fin","b","i",[])',
             'entité("question","b","d",[question("Tout est-il clair ?"),contrainte(d(ind))])']
    for i in range(deductions):
        lines.append(f'entité("Ligne rouge numéro {i + 1}","b","a",[])')
        lines.append(f'règle("r{i}",[],[vr("Ligne rouge numéro {i + 1}")])')
    lines.append('règle("fin",[vr("question")],[vr("fin")])')
    lines.append('proposition("fin ?")')
    return "\n".join(lines) + "\n"


def compile_base(product, name, source):
    path = product.file(name + ".kvs")
    path.write_text(source, encoding="utf-8")
    subprocess.run([os.environ["KAVEL_KVTOOL"], "compile", str(path), str(product.file(name + ".kv"))],
                   check=True, capture_output=True, timeout=60)


FORM = """
entité("adulte","b","i",[])
entité("âge","r","i",[])
entité("Vous êtes majeur.","b","a",[])
entité("Vous êtes mineur.","b","a",[])
règle("fiche",[],[proc("ùfiche",[],["adulte","âge"])])
règle("majeur",[vr("adulte"),sup_é("âge",r(18))],[vr("Vous êtes majeur.")])
règle("mineur",[inf("âge",r(18))],[vr("Vous êtes mineur.")])
"""


def start_with_base(product, name, source):
    prepare(product)
    product.start("kvparole.exe")
    product.window(text="Kavel parole")
    compile_base(product, name, source)
    product.start("kavlexpl.exe", name)


def run_time_dialog(product, title):
    # Owned by the bubble, so not a top-level window of its own.
    return harness.wait_for(lambda: next((w for w in product.windows() if w.text == title and w.visible), None),
                            title)


def test_the_run_time_dialog_of_a_base_stores_what_the_user_gives(product):
    start_with_base(product, "fiche", FORM)
    dialog = run_time_dialog(product, "Saisie de FICHE")
    choice = product.wait_for_control(dialog, 501, lambda c: c.items == ["OUI", "NON"], "the yes-or-no list")
    product.click(choice)
    product.key("Down", "Return")
    product.click(product.control(dialog, 502))
    product.type("42")
    product.take_screenshot().rename(product.folder.parent / "dialogue.png")
    assert product.control(dialog, 101).text == "Valider" and product.control(dialog, 102).text == "Annuler"
    product.click(product.control(dialog, 101))
    harness.wait_for(lambda: "Vous êtes majeur." in spoken(product), "what follows from the answers")
    assert Bubble(product).look().lines(DEDUCTION)


LEFT_ALONE = """
entité("adulte","b","i",[])
entité("âge","r","i",[])
entité("Rien n'a été saisi.","b","a",[])
règle("fiche",[],[proc("ùfiche",[],["adulte"])])
règle("suite",[],[proc("ùsuite",[],["âge"])])
règle("fin",[],[vr("Rien n'a été saisi.")])
"""


def test_the_run_time_dialog_left_by_escape_or_cancel_stores_nothing(product):
    start_with_base(product, "laisse", LEFT_ALONE)
    first = run_time_dialog(product, "Saisie de FICHE")
    choice = product.wait_for_control(first, 501, lambda c: c.items == ["OUI", "NON"], "the yes-or-no list")
    product.click(choice)
    product.key("Down", "Return", "Escape")
    harness.wait_for(lambda: not any(w.text == "Saisie de FICHE" for w in product.windows()), "Escape to close it")
    second = run_time_dialog(product, "Saisie de SUITE")
    product.click(product.wait_for_control(second, 501, lambda c: True, "the number field"))
    product.type("42")
    product.click(product.control(second, 102))
    harness.wait_for(lambda: "Rien n'a été saisi." in spoken(product), "the consultation to go on")
    stored = [line for line in trace(product) if line.startswith(("maj ins base adulte", "maj ins base âge"))]
    assert stored == []


WEATHER = """
entité("pluie","b","d",[question("Pleut-il ?")])
entité("froid","b","d",[question("Fait-il froid ?")])
entité("clair","b","d",[question("Tout est-il clair ?"),contrainte(d(ind))])
entité("Prenez un parapluie.","b","a",[])
entité("Mettez un manteau.","b","a",[])
entité("fin","b","i",[])
règle("parapluie",[vr("pluie")],[vr("Prenez un parapluie.")])
règle("manteau",[vr("froid")],[vr("Mettez un manteau.")])
règle("fin",[vr("Prenez un parapluie."),vr("Mettez un manteau."),vr("clair")],[vr("fin")])
proposition("fin ?")
"""


def test_asked_for_her_deductions_she_lists_them_and_keeps_the_question(product):
    start_with_base(product, "meteo", WEATHER)
    bubble = Bubble(product)
    for question in ("Pleut-il ?", "Fait-il froid ?"):
        harness.wait_for(lambda: on_show(product) == question, question)
        bubble.click_answer(0, 3)  # OUI
    harness.wait_for(lambda: on_show(product) == "Tout est-il clair ?", "the last question")
    say(product, "Kavel tes deductions")
    lines = harness.wait_for(lambda: "formate_déduc_pour_la_bulle" in trace(product) and trace(product),
                             "the summary to be made")
    at = lines.index("formate_déduc_pour_la_bulle")
    assert lines[at + 1:at + 3] == ["    Prenez un parapluie.", "    Mettez un manteau."]
    def shown():
        return product.file("base.ttt").read_bytes().decode("cp1252")
    harness.wait_for(lambda: "\u00b7 Prenez un parapluie." in shown() and "\u00b7 Mettez un manteau." in shown(),
                     "the deductions with their dots, which are no answers")
    # Both lines in red above the question, which can still be answered.
    harness.wait_for(lambda: len(bubble.look().lines(DEDUCTION)) == 2 and len(bubble.lines(ANSWER)) == 2,
                     "the deductions above the question")
    product.take_screenshot().rename(product.folder.parent / "deductions.png")
    bubble.click_answer(0, 2)  # OUI
    harness.wait_for(lambda: any(line.startswith("maj ins base fin ") for line in trace(product)),
                     "the consultation to conclude")


def height(product):
    values = [int(line.split()[-1]) for line in trace(product) if line.startswith("######## DH ")]
    return values[-1] if values else None


def band(h):
    return 187 if h <= 180 else 225 if h <= 230 else 275 if h <= 280 else 385


def test_the_bubble_grows_with_its_text(product):
    prepare(product)
    seen = {}
    for deductions in (0, 9, 12, 30):
        name = f"haute{deductions}"
        compile_base(product, name, tall_base(deductions))
        product.file("kavel.tra").unlink(missing_ok=True)
        shell = product.start("kavlexpl.exe", name)
        bubble = Bubble(product)
        bubble.answers(2)
        h = harness.wait_for(lambda: height(product), "the height of the text")
        harness.wait_for(lambda: abs(bubble.look().bottom() - band(h)) <= 2, f"the outline at {band(h)} for {h}")
        # However many red lines, the question and its answers stay inside the bubble.
        assert max(b for _, b in bubble.lines(ANSWER)) < 385
        seen[band(h)] = product.take_screenshot().rename(product.folder.parent / f"bulle-{band(h)}.png")
        harness.xdotool("mousemove", "--sync", str(bubble.left + 465), str(bubble.top + 24))
        harness.xdotool("click", "1")  # the quit button
        harness.wait_for(lambda: shell.poll() is not None, "the shell to end")
    assert sorted(seen) == [187, 225, 275, 385]


if __name__ == "__main__":
    harness.main(globals())
