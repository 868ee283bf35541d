"""The voice shell and its speech side: the bubble comes up shaped beside kvparole, a typed phrase reaches the
shell spelt as the vocabulary spells it, and the shell answers through the speech protocol."""

import harness

USERS = 'nom_utilisateur("Paul")\r\nutilisateur_actuel("Paul")\r\n'
LIBRARY = 'docu("txt","C:\\\\lettre.txt","lettre")\r\n'


def prepare(product):
    product.file("biblio.uti").write_bytes(USERS.encode("cp1252"))
    product.file("Paul.ctx").write_bytes(LIBRARY.encode("cp1252"))


def log(product):
    path = product.file("kvparole.log")
    return path.read_bytes().decode("cp1252").splitlines() if path.exists() else []


def test_typed_wake_word_reaches_the_shell_and_stops_the_speech(product):
    prepare(product)
    product.start("kvparole.exe")
    speech = product.window(text="Kavel parole")
    harness.wait_for(lambda: "prêt" in log(product), "kvparole to be ready")
    product.start("kavlexpl.exe", "page", "1")
    bubble = product.window(class_name="KavelBulle")
    assert bubble.visible

    edit = harness.wait_for(lambda: product.control(speech, 11), "the typing field")
    product.click(edit)
    product.type("bonjour kavel")
    product.click(product.control(speech, 12))
    harness.wait_for(lambda: "entend Bonjour Kavel" in log(product), "the phrase spelt as in kavel.min")
    harness.wait_for(lambda: "arrête 0" in log(product), "the shell to stop the speech for its wake word")


def test_bubble_comes_up_without_a_speech_side(product):
    prepare(product)
    product.start("kavlexpl.exe", "page", "1")
    bubble = product.window(class_name="KavelBulle")
    left, top, right, bottom = bubble.rect
    assert (left, top, right - left, bottom - top) == (100, 100, 500, 400)
    assert product.file("kavel.tra").exists()


if __name__ == "__main__":
    harness.main(globals())
