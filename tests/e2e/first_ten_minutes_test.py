"""A newcomer's first ten minutes, from the zip of the product on a computer that has never run Kavel: she
unpacks it on her desktop, starts the explorer, asks the assistant on the cover why she hears nothing,
chooses her name, files a program that she has installed,
quits and saves, starts again and finds it where she put it, asks the assistant from the page, answers her,
starts the program by its name typed in small letters into the speech side, and closes it by another phrase."""

import os
import shutil
from pathlib import Path

import harness
from agenda import FIRST_USER, child, click_at, drag, quit_saving, start

# Where the agenda's controls are, from its upper-left corner.
FIRST_FOUND = (80, 40)  # the first line of the left page
FIRST_FILED = (400, 45)  # the first line of the right page's first category, "Jeux"
ASSISTANT = (370, 451)  # the button "Kavel" at the bottom of the right page
WELCOME = (90, 450)  # the button "Kavel" on the cover
# In the assistant's bubble: the first, second and third answers offered.
FIRST_ANSWER, SECOND_ANSWER, THIRD_ANSWER = (165, 73), (172, 88), (200, 89)
CLOSE_BUBBLE = 1
TYPED_PHRASE, SAY = 11, 12  # the speech side's typing field and its button


def install_a_program(product, drive_c):
    """A program in Program Files, with a shortcut in the start menu of all users, as installers leave it."""
    folder = drive_c / "Program Files" / "Carnet"
    folder.mkdir(parents=True)
    sample = next(Path(p) for p in os.environ["KAVEL_E2E_PROGRAMS"].split(os.pathsep) if p)
    shutil.copy2(sample, folder / "carnet.exe")
    (drive_c / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs").mkdir(parents=True,
                                                                                           exist_ok=True)
    assert product.run(os.environ["KAVEL_PROBE"], "shortcut",
                       "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Carnet.lnk",
                       "C:\\Program Files\\Carnet\\carnet.exe", "C:\\Program Files\\Carnet") == 0


def desktop(drive_c):
    return next(folder for folder in (drive_c / "users").glob("*/Desktop") if folder.parent.name != "Public")


def choose_the_first_user(product, agenda):
    click_at(agenda, *FIRST_USER)
    harness.wait_for(lambda: child(product, agenda, "KavelListe"), "the agenda's lists")


def trace(product):
    path = product.file("kavel.tra")
    return path.read_bytes().decode("cp1252") if path.exists() else ""


def answer(product, bubble, at, then):
    """Clicks an answer in the bubble and waits for what the assistant says next."""
    product.click(bubble, at=at)
    harness.wait_for(lambda: then in trace(product), repr(then))


def say(product, phrase):
    """Types the phrase into the speech side's window and hands it in."""
    speech = product.window(text="Kavel parole")
    field = harness.wait_for(lambda: product.control(speech, TYPED_PHRASE), "the typing field")
    product.click(field)
    product.type(phrase)
    product.click(product.control(speech, SAY))


def test_first_ten_minutes(product):
    drive_c = product.drive_c()
    install_a_program(product, drive_c)
    product.unpack(os.environ["KAVEL_ZIP"], desktop(drive_c) / "Kavel à essayer")

    # At the first start the cover offers a diagnosis; the sound is looked into by a sub-expertise.
    program, agenda = start(product)
    product.click(agenda, at=WELCOME)
    bubble = product.window(class_name="KavelBulle")
    harness.wait_for(lambda: "Qu'est-ce qui ne va pas" in trace(product), "the welcome")
    answer(product, bubble, THIRD_ANSWER, "Entendez-vous un petit bruit")  # "Je n'entends rien"
    answer(product, bubble, SECOND_ANSWER, "Les autres logiciels font-ils du bruit")  # "NON"
    answer(product, bubble, FIRST_ANSWER, "Les bruits de l'agenda sont les fichiers")  # "OUI"
    product.click(harness.wait_for(lambda: product.control(bubble, CLOSE_BUBBLE), "the bubble's close button"))
    product.wait_gone(bubble)

    # The first start made the users and found the program; she files it among her games.
    choose_the_first_user(product, agenda)
    assert b'"Carnet","C:\\\\PROGRAM FILES\\\\CARNET\\\\CARNET.EXE"' in product.file("moi.ctx").read_bytes()
    drag(agenda, FIRST_FOUND, (450, 60))
    quit_saving(product, program, agenda)
    assert b'exe("Jeux","Carnet",' in product.file("moi.ctx").read_bytes()

    # Started again, the program is where she filed it: a double click there opens it.
    program, agenda = start(product)
    choose_the_first_user(product, agenda)
    product.double_click(agenda, at=FIRST_FILED)
    carnet = product.window(text="Carnet d'essai")
    product.click(carnet, at=(150, 8))  # its title bar
    product.key("alt+F4")
    product.wait_gone(carnet)

    # The assistant, asked from the page, tells how to start the program by its name.
    product.click(agenda, at=ASSISTANT)
    bubble = product.window(class_name="KavelBulle")
    harness.wait_for(lambda: "Que voulez-vous faire avec vos logiciels rangés" in trace(product),
                     "the assistant's question")
    answer(product, bubble, SECOND_ANSWER, "suivi de son nom, par exemple")  # "Le lancer à la voix"

    # The speech side takes typed phrases, spelt as a newcomer types them; she starts the program by its
    # name, and closes it when told to.
    product.start("kvparole.exe")
    say(product, "kavel carnet")
    carnet = product.window(text="Carnet d'essai")
    say(product, "kavel ferme tout")
    product.wait_gone(carnet)


if __name__ == "__main__":
    harness.main(globals(), fresh_prefix=True)
