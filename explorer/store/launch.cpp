/*
 * Opens an item of the library, given its id. The id leads to the item, and the item to a path or
 * an address. That string has to pass the existence test before the sound is played and the shell
 * is called; otherwise the user gets a message that depends on the kind of item.
 */
#include "explorer/store/launch.h"

#include "platform/os/files.h"
#include "platform/os/shell.h"
#include "platform/text/case.h"

namespace kavel::store {

#ifndef __clang__ // clang-tidy and clangd read the sources without -fexec-charset.
// In UTF-8 "é" takes two bytes, so a build with that charset stops here instead of putting wrong
// bytes into the messages below.
static_assert(std::string_view("é").size() == 1, "text literals must be in Windows-1252");
#endif

namespace {

struct Lancement {
    const library::BiblioCtx& faits;

    std::string operator()(const library::Exed& e) const { return e.cible; }
    std::string operator()(const library::Exe& e) const { return e.cible; }
    std::string operator()(const library::DocuNet& n) const { return n.url; }
    // Documents and folder shortcuts go through `voir_si_net`, so the existence test applies to
    // the path it returns and not to the stored one.
    std::string operator()(const library::Docu& d) const { return library::voir_si_net(faits, d.chemin); }
    std::string operator()(const library::LnkDossier& l) const
    {
        return library::voir_si_net(faits, l.cible);
    }
};

std::string_view message_inexistant(const Élément& élément)
{
    if (std::holds_alternative<library::Exed>(élément) || std::holds_alternative<library::Exe>(élément))
        return "Ce logiciel n'existe plus.";
    if (std::holds_alternative<library::DocuNet>(élément))
        return "Ce lien ne peut pas être lancé.";
    return "Ce document n'existe plus.";
}

/// Web addresses are opened without a look at the disk; anything else has to be there.
bool lancer_existant(os::Files& fichiers, std::string_view item)
{
    return text::starts_with_ignoring_case(item, "http://") ||
           text::starts_with_ignoring_case(item, "https://") || fichiers.exists(item);
}

} // namespace

void lancer(const Store& store, ÉlémentId id)
{
    const Élément* élément = store.bibliothèque.index().élément(id);
    if (!élément)
        return;
    const Machine& machine = store.machine;
    const std::string item = std::visit(Lancement{store.bibliothèque.faits()}, *élément);
    machine.observer.trace("lancer_existant " + item);
    if (!lancer_existant(machine.fichiers, item)) {
        machine.observer.signale_inexistant(message_inexistant(*élément));
        return;
    }
    joue(machine, "double-clic");
    machine.observer.trace("LANCER " + item);
    machine.shell.open(item); // What the shell answers is not reported: the item was there.
}

} // namespace kavel::store
