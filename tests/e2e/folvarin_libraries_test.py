"""Each user's library stays his: a click on another user's tab while a new user's library is being made is
refused, and a first start on a folder that already holds libraries empties none of them."""

import shutil

import harness
from agenda import FIRST_USER, child, click_at, documents_folder, start

SECOND_USER = (520, 80)  # the start screen's second tab


def library(*lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


MOI = library('exe("Jeux","Mon jeu","C:\\\\JEUX\\\\MONJEU.EXE","")',
              'docu("txt","C:\\\\Ailleurs\\\\lettre.txt","Ma lettre")')


def test_another_users_tab_clicked_during_a_first_exploration_leaves_both_libraries_whole(product):
    product.file("biblio.uti").write_bytes(library('nom_utilisateur("moi")', 'nom_utilisateur("Anne")'))
    product.file("moi.ctx").write_bytes(MOI)
    # Folders enough that Anne's exploration of her documents lasts while the clicks come.
    documents = documents_folder(product) / "Kavel essai bibliothèques"
    try:
        for i in range(100):
            for j in range(150):
                (documents / str(i) / str(j)).mkdir(parents=True)
        (documents / "Lettre d'Anne.txt").write_bytes(b"1\r\n")

        _, window = start(product)
        click_at(window, *SECOND_USER)  # Anne, who has no library yet
        clicks = 0
        while True:
            click_at(window, *FIRST_USER)  # moi, while hers is being made
            clicks += 1
            if child(product, window, "couverture") is None:
                break
            assert clicks < 200, "the start screen never closed"

        anne = harness.wait_for(lambda: product.file("Anne.ctx").exists() and product.file("Anne.ctx").read_bytes(),
                                "Anne's library")
        assert "Lettre d'Anne.txt".encode("cp1252") in anne, anne
        mine = product.file("moi.ctx").read_bytes()
        for line in MOI.splitlines():
            assert line in mine, (line, mine)
        assert not product.file("moi.~cx").exists(), "moi's library was never saved as someone else's"
        assert b'utilisateur_actuel("Anne")' in product.file("biblio.uti").read_bytes()
        assert clicks >= 2, "the exploration ended before a click on moi could come during it"
    finally:
        shutil.rmtree(documents, ignore_errors=True)


def test_a_first_start_with_libraries_already_there_empties_none(product):
    assert not product.file("biblio.uti").exists()
    product.file("moi.ctx").write_bytes(MOI)
    toi = library('exe("Jeux","Mon jeu à moi","C:\\\\JEUX\\\\AMOI.EXE","")')
    product.file("toi.ctx").write_bytes(toi)

    start(product)  # the first start explores the machine, then shows the start screen
    assert toi.splitlines()[0] in product.file("toi.ctx").read_bytes(), "toi keeps the library he had"
    assert b"Ma lettre" in product.file("moi.ctx").read_bytes()
    assert product.file("moi.~cx").read_bytes() == MOI, "moi's previous library is his backup"


if __name__ == "__main__":
    harness.main(globals())
