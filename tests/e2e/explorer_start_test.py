"""The library explorer, as a person first meets it: it opens its agenda window from a fresh product folder,
and a second start leaves the one window there."""

import harness


def test_explorer_opens_its_window_once(product):
    first = product.start("folvarin.exe")
    window = product.window(class_name="KavelAgenda")
    assert window.text == "Explorateur Kavel"

    second = product.start("folvarin.exe")
    harness.wait_for(lambda: second.poll() is not None, "the second explorer to end")
    agendas = [w for w in product.windows() if w.class_name == "KavelAgenda" and w.parent == 0]
    assert len(agendas) == 1
    assert first.poll() is None

    product.click(window)
    product.key("alt+F4")
    harness.wait_for(lambda: first.poll() is not None, "the explorer to end")


if __name__ == "__main__":
    harness.main(globals())
