"""The users of the library explorer, from its start screen: a user is added, renamed and deleted through
the users window, each change written to biblio.uti at once, and a name that cannot be a file name is
refused with a warning."""

import harness
from agenda import owned, start


def registered(product):
    return product.file("biblio.uti").read_bytes()


def users_window(product, agenda):
    product.click(agenda, at=(452, 432))  # "Nouvel utilisateur"
    return owned(product, "Utilisateurs")


def select_last(product, dialog):
    users = product.control(dialog, 10101)
    line = (users.rect[3] - users.rect[1]) // 6  # a list line, at most
    for i in range(len(users.items), 0, -1):  # from below the last line up to it
        product.click(users, at=(20, 2 + i * line - line // 2))
        if product.control(dialog, 10102).text == users.items[-1]:
            return
    raise AssertionError(f"could not choose {users.items[-1]!r}")


def retype_name(product, dialog, name):
    field = product.control(dialog, 10102)
    product.click(field)
    product.key("End", *["BackSpace"] * (len(field.text) + 1))
    product.type(name)


def test_a_user_is_added_renamed_and_deleted(product):
    _, agenda = start(product)

    dialog = users_window(product, agenda)
    retype_name(product, dialog, "Anne")
    product.click(product.control(dialog, 10103))  # add
    harness.wait_for(lambda: b'"Anne"' in registered(product), "Anne in biblio.uti")
    assert product.wait_for_control(dialog, 10101, lambda c: "Anne" in c.items, "Anne listed").items[-1] == "Anne"

    select_last(product, dialog)
    retype_name(product, dialog, "Annie")
    product.click(product.control(dialog, 10104))  # rename
    harness.wait_for(lambda: b'"Annie"' in registered(product), "Annie in biblio.uti")
    assert b'"Anne"' not in registered(product)

    retype_name(product, dialog, "a/b")
    product.click(product.control(dialog, 10103))
    warning = owned(product, "Utilisateurs", other_than=dialog.handle)  # the warning about the name
    product.key("Return")
    product.wait_gone(warning)
    assert b"a/b" not in registered(product)

    select_last(product, dialog)
    product.click(product.control(dialog, 10105))  # delete
    harness.wait_for(lambda: b'"Annie"' not in registered(product), "Annie gone from biblio.uti")
    assert b'"moi"' in registered(product) and b'"toi"' in registered(product)

    product.click(product.control(dialog, 10106))  # close
    product.wait_gone(dialog)


if __name__ == "__main__":
    harness.main(globals())
