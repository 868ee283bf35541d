"""Each main tab of the library explorer's agenda shows its own layout: the documents tabs their comment
button, "Internet" its favourite buttons, "Logiciels" neither."""

import harness
from agenda import child, click_at, open_agenda

# tab: a point inside it, whether the documents' comment button and the new favourite button show
TABS = [
    ("Textes", (604, 100), True, False),
    ("Images", (604, 170), True, False),
    ("Sons", (604, 240), True, False),
    ("Internet", (604, 300), False, True),
    ("Autres", (604, 370), True, False),
    ("Logiciels", (604, 40), False, False),
]


def test_each_tab_shows_its_layout(product):
    _, window = open_agenda(product)
    for tab, point, comment, favourite in TABS:
        click_at(window, *point)
        harness.wait_for(lambda: child(product, window, control_id=10065).visible == comment and
                         child(product, window, control_id=10069).visible == favourite, f"the layout of {tab}")


if __name__ == "__main__":
    harness.main(globals())
