// The library explorer: one agenda per machine, which a second start brings to the front.

#include "explorer/ui/explorateur.h"
#include "platform/facts/fact_file.h"
#include "platform/text/runtime_error.h"
#include "platform/win32/machine.h"
#include "platform/win32/ui/application.h"

namespace kavel::explorer::ui {
namespace {

/// The task window of the copy that holds the lock, as the low bits of its handle.
struct HandlePrincipal {
    std::uint32_t fenêtre = 0;

    static constexpr auto functor = "handle_principal";
    auto fields() { return std::tie(fenêtre); }
};

struct InstanceHap {
    facts::Table<HandlePrincipal> handle_principal;

    static constexpr auto fichier = "folvarin.hap";
    auto tables() { return std::tie(handle_principal); }
};

/// Brings the running copy to the front, if the handle it left is still a live agenda. Throws when the
/// file it left cannot be read.
void passe_la_main(win32::Machine& machine, const std::string& dossier)
{
    InstanceHap hap;
    facts::consult(*machine.files, dossier + "\\" + InstanceHap::fichier, hap);
    const HandlePrincipal* h = hap.handle_principal.first();
    if (!h)
        return;
    const auto fenêtre = static_cast<os::WindowId>(h->fenêtre);
    auto info = machine.desktop->describe(fenêtre);
    if (!info || info->class_name != classe_agenda)
        return;
    machine.desktop->restore(fenêtre);
    machine.desktop->activate(fenêtre);
}

int explore()
{
    win32::Machine machine;
    // Outlives the application, whose last events may still write to it.
    os::Trace trace;
    wl::Application app;
    const std::string dossier = machine.files->current_folder();

    std::unique_ptr<os::OutputFile> verrou;
    try {
        verrou = machine.files->open(dossier + "\\folvarin.tra", os::OpenMode::exclusive);
    } catch (const RuntimeError& erreur) {
        if (erreur.code() != os::error_code(os::FileError::sharing_violation)) {
            app.report(wl::program_error(erreur));
            return 1;
        }
        try {
            passe_la_main(machine, dossier);
        } catch (const RuntimeError& illisible) {
            app.report(wl::program_error(illisible));
            return 1;
        }
        return 0;
    }
    trace.redirect(std::move(verrou));
    app.after_each_event([&trace] { trace.flush(); });

    Explorateur explorateur(app, machine, dossier, trace);
    try {
        // Written as soon as the agenda exists: a copy started during a first exploration hands over to it.
        const bool démarré = explorateur.démarre([&](wl::Window agenda) {
            InstanceHap hap;
            hap.handle_principal.append({os::low_bits(agenda.id())});
            facts::save(*machine.files, dossier + "\\" + InstanceHap::fichier, hap);
        });
        if (!démarré) {
            explorateur.termine();
            return 0;
        }
    } catch (const std::exception& erreur) {
        // The start stops at the step that failed: the agenda stays as far as it got, without its start
        // screen, and can still be closed.
        app.report(wl::program_error(erreur));
        if (!explorateur.fenêtre() || !explorateur.fenêtre().exists())
            return 1;
        // Painted, if at all, before the step that failed: drawn again with what it had loaded by then.
        explorateur.repeint_tout();
    }
    return app.run();
}

} // namespace
} // namespace kavel::explorer::ui

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return kavel::explorer::ui::explore();
}
