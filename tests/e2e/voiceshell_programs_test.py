"""The voice shell starts, brings back, refuses and closes real programs, and hands a list to the list reader.

One small stand-in program plays every program: it writes its command line and what it receives to NAME.log
beside itself, and the one with NAME.sauve beside it asks whether to save before it closes."""

import shutil

import harness

USERS = 'nom_utilisateur("Paul")\r\nutilisateur_actuel("Paul")\r\n'


def windows_path(path):
    """The working copy is drive K: under Wine."""
    return "K:\\" + str(path.resolve().relative_to(harness.SOURCE.resolve())).replace("/", "\\")


def fact_text(text):
    return text.replace("\\", "\\\\")


def prepare(product):
    """Alpha and Beta in a folder with blanks, Beta asking to save; Gamma forbidden to Paul."""
    folder = product.folder.parent / "Program Files" / "Essai Kavel"
    folder.mkdir(parents=True)
    stand_in = product.file("e2e_stand_in.exe")
    for name in ("alpha", "beta", "gamma"):
        shutil.copy2(stand_in, folder / f"{name}.exe")
    (folder / "beta.sauve").write_bytes(b"")
    shutil.copy2(stand_in, product.file("liste.exe"))
    library = "".join(
        f'exe("Jeux","{title}","{fact_text(windows_path(folder / name))}.exe","")\r\n'
        for title, name in (("Alpha", "alpha"), ("Beta", "beta"), ("Gamma", "gamma")))
    product.file("biblio.uti").write_bytes(USERS.encode("cp1252"))
    product.file("Paul.ctx").write_bytes(library.encode("cp1252"))
    rules = ('toute_la_colonne2("Paul","Autorisé")\r\n'
             f'différent_colonne2("Paul","{fact_text(windows_path(folder / "GAMMA.EXE"))}")\r\n')
    product.file("biblio.ppa").write_bytes(rules.encode("cp1252"))
    (product.folder / "programmes").mkdir(exist_ok=True)
    for name in ("jeux", "cuisine"):
        product.file(f"programmes/{name}.kav").write_bytes(b"")
    return folder


def lines(path):
    """A stand-in's log, in UTF-8, or the speech side's, in Windows-1252."""
    if not path.exists():
        return []
    data = path.read_bytes()
    return data.decode("cp1252" if path.name == "kvparole.log" else "utf-8").splitlines()


def start_the_shell(product):
    """The speech side, then the shell beside it."""
    product.start("kvparole.exe")
    product.window(text="Kavel parole")
    harness.wait_for(lambda: "prêt" in lines(product.file("kvparole.log")), "kvparole to be ready")
    product.start("kavlexpl.exe", "page", "1")
    product.window(class_name="KavelBulle")


def say(product, phrase):
    """Hands a phrase to the bubble as a recogniser does; the speech side speaks what the shell answers."""
    code = product.start("e2e_stand_in.exe", "--dire", phrase).wait(timeout=60)
    assert code == 0, f"{phrase!r}: " + {2: "no bubble", 3: "the bubble did not take it within 30 s"}.get(code, str(code))


def test_programs_start_come_back_are_refused_close_and_get_a_list(product):
    folder = prepare(product)
    start_the_shell(product)

    # Started from a folder with blanks: the program file quoted, started in its own folder.
    say(product, "Kavel Alpha")
    alpha = folder / "alpha.log"
    harness.wait_for(lambda: product.window(text="alpha"), "Alpha's window")
    assert lines(alpha)[0] == f'démarre "{windows_path(folder / "alpha.exe")}"', lines(alpha)
    assert lines(alpha)[1] == f"dossier {windows_path(folder)}", lines(alpha)

    # Said again: brought to the front, not started twice.
    say(product, "Kavel Alpha")
    say(product, "Kavel Beta")
    harness.wait_for(lambda: product.window(text="beta"), "Beta's window")
    assert sum(line.startswith("démarre") for line in lines(alpha)) == 1

    # Refused by parental control: one note, nothing started.
    say(product, "Kavel Gamma")
    title = "Kavel : protection parentale"
    note = harness.wait_for(lambda: next((w for w in product.windows() if w.text == title and w.visible), None),
                            "the note of parental control")
    product.click(harness.wait_for(
        lambda: next((w for w in product.windows() if w.parent == note.handle and w.text == "OK"), None),
        "the note's button"))
    harness.wait_for(lambda: not any(w.text == "Kavel : protection parentale" and w.visible
                                     for w in product.windows()), "the note to close")
    assert not (folder / "gamma.log").exists()

    # Closing everything: Beta, the newest, asks to save; the question is spoken and answered aloud.
    say(product, "Kavel ferme tout")
    beta = folder / "beta.log"
    harness.wait_for(lambda: "demande" in lines(beta), "Beta's save question")
    harness.wait_for(lambda: "dis Enregistrer les modifications ?" in lines(product.file("kvparole.log")),
                     "the question to be spoken")
    say(product, "OUI")
    harness.wait_for(lambda: "fin" in lines(beta), "Beta to end")
    assert "enregistre" in lines(beta)
    harness.wait_for(lambda: "fin" in lines(alpha), "Alpha to end")

    # A list goes to the list reader, with the bubble to return to.
    say(product, "Kavel liste des expertises")
    bubble = product.window(class_name="KavelBulle")
    reader = product.file("liste.log")
    harness.wait_for(lambda: lines(reader), "the list reader")
    # The expertises come in the order in which the folder lists them: the two shipped and the two added.
    reader_path = windows_path(product.folder / "liste.exe")
    if " " in reader_path:
        reader_path = f'"{reader_path}"'
    head, _, entries = lines(reader)[0].partition(" /L")
    assert head == f"démarre {reader_path} /h{bubble.handle} /Tliste des expertises", lines(reader)
    assert sorted(entries.split(";")) == ["", "cuisine", "découverte", "jeux", "sauvegarde"], lines(reader)

def type_phrase(product, phrase):
    """Types a phrase into the speech side's field and presses « Dire », as a person without a recogniser does."""
    speech = product.window(text="Kavel parole")
    assert not speech.iconic, "the window where the user types has been minimised"
    product.click(harness.wait_for(lambda: product.control(speech, 11), "the typing field"))
    product.type(phrase)
    product.click(product.control(speech, 12))
    harness.wait_for(lambda: f"entend {phrase}" in lines(product.file("kvparole.log")), f"{phrase!r} to be heard")


def test_typed_phrases_start_and_close(product):
    folder = prepare(product)
    start_the_shell(product)

    type_phrase(product, "Kavel Alpha")
    alpha = folder / "alpha.log"
    harness.wait_for(lambda: product.window(text="alpha"), "Alpha's window")
    harness.wait_for(lambda: lines(alpha), "Alpha's log")
    # The launch minimised the other windows, not the one she is spoken to through.
    type_phrase(product, "Kavel ferme tout")
    harness.wait_for(lambda: "fin" in lines(alpha), "Alpha to end")


def test_a_generator_hides_her_bubble_and_her_name_brings_it_back(product):
    """« cache-toi » fired by a generator two seconds after a program is started hides the bubble window."""
    prepare(product)
    product.file("kavel.fgn").write_bytes('faits_générateurs("cache-toi",[kavel("Alpha")])\r\n'.encode("cp1252"))
    start_the_shell(product)
    bubble = product.window(class_name="KavelBulle")

    def shown():
        return next(w for w in product.windows() if w.handle == bubble.handle).visible

    say(product, "Kavel Alpha")
    harness.wait_for(lambda: not shown(), "the bubble to hide")
    product.snapshot("cachée")
    say(product, "Kavel")
    harness.wait_for(shown, "the bubble to come back")
    product.snapshot("revenue")
    assert any(line.startswith("TIMER faits_générateurs_déclenchement_différé")
               for line in product.file("kavel.tra").read_bytes().decode("cp1252").splitlines())


if __name__ == "__main__":
    harness.main(globals())
