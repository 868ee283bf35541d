"""The harness itself, on a small notebook program: a window appears, typing and clicking change it, what it
writes lands in the product folder, and it closes from the keyboard."""

import harness


def test_typed_lines_are_listed_and_kept(product):
    program = product.start("e2e_sample.exe")
    window = product.window(text="Carnet d'essai")
    edit = harness.wait_for(lambda: product.control(window, 100), "the edit field")

    for line in ["bonjour", "deux mots"]:
        product.click(edit)
        product.type(line)
        product.wait_for_control(window, 100, lambda c, line=line: c.text == line, f"{line!r} in the edit field")
        product.click(product.control(window, 101))
        product.wait_for_control(window, 102, lambda c, line=line: line in c.items, f"{line!r} in the list")

    assert product.control(window, 102).items == ["bonjour", "deux mots"]
    assert product.control(window, 100).text == ""
    assert product.file("carnet.txt").read_bytes() == b"bonjour\r\ndeux mots\r\n"

    product.click(window, at=(150, 8))  # The title bar.
    product.key("alt+F4")
    product.wait_gone(window)
    harness.wait_for(lambda: program.poll() is not None, "the program to end")


def test_each_test_starts_with_a_fresh_product_folder(product):
    assert not product.file("carnet.txt").exists()
    product.file("carnet.txt").write_bytes(b"d\xe9j\xe0 l\xe0\r\n")
    product.start("e2e_sample.exe")
    window = product.window(text="Carnet d'essai")
    list_box = product.wait_for_control(window, 102, lambda c: c.items, "the list read back")
    assert list_box.items == ["déjà là"]


if __name__ == "__main__":
    harness.main(globals())
