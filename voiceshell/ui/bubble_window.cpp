/*
 * Turns window events into calls on the shell, and the shell's wishes back into window operations.
 * The Created event runs création, which loads the pictures, opens the traces and builds the
 * shell; until then other events are refused. Painting asks the shell for a page, measured in the
 * real fonts, draws it and then cuts the window's outline to its height. Phrases from other
 * programs are queued in m_phrases and interpreted one posted event at a time. m_fenêtre,
 * refreshed at each event, is the window on which the shell's callbacks act.
 */
#include "voiceshell/ui/bubble_window.h"
#include "voiceshell/ui/procedure_dialog.h"

#include <windows.h>

#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/cursor.h"
#include "platform/win32/ui/library.h"
#include "platform/win32/ui/note_box.h"
#include "platform/win32/ui/window.h"

namespace kavel::voiceshell::ui_bulle {

namespace {

constexpr int id_quitter = 1;
/// The pointing hand of the program's resources.
constexpr int curseur_réponse = 10000;
constexpr int événement_phrase = 1;
/// The shell, closing, has nothing left to wait for.
constexpr int événement_fin_de_fermeture = 111;

constexpr os::Colour couleur(bulle::Couleur c)
{
    return os::Colour::rgb(c.rouge, c.vert, c.bleu);
}

// Throws when the stored bytes do not form a font descriptor. A weight of 700 or more counts as
// bold, so 600 still gives the regular face.
ui::FontSpec police_de(const facts::Binary& octets)
{
    std::optional<DescripteurPolice> d = depuis_octets(octets.bytes);
    if (!d)
        throw RuntimeError(1403, "kavel.pol : police illisible");
    return {.face = d->nom, .points = d->hauteur, .bold = d->graisse >= 700, .italic = d->italique};
}

/// Measures in the bubble's fonts with the painter at hand.
class MesurePeintre : public bulle::Mesure {
public:
    MesurePeintre(ui::Painter& p, std::function<void(bulle::Police)> police)
        : m_p(p), m_police(std::move(police))
    {
    }
    bulle::Taille mesure(bulle::Police police, std::string_view texte) const override
    {
        // The font has to be selected before measuring, or the size would be that of whichever
        // font was used last.
        m_police(police);
        os::Size s = m_p.measure(texte);
        return {s.width, s.height};
    }

private:
    ui::Painter& m_p;
    std::function<void(bulle::Police)> m_police;
};

} // namespace

// The shell is not built here but in création, once there is a window. The two lambdas keep this
// object's address, so it must stay where it is for as long as m_système is used.
FenêtreBulle::FenêtreBulle(ui::Application& app, win32::Machine& machine, std::string ligne)
    : m_app(app), m_machine(machine), m_ligne(std::move(ligne)),
      m_surveillance(app, *machine.processes), m_système{*machine.files,
                                                         *machine.clock,
                                                         *machine.shell,
                                                         *machine.processes,
                                                         *machine.desktop,
                                                         *this,
                                                         [this](std::string_view l) { m_trace.line(l); },
                                                         [this](std::string_view l) { m_essai.line(l); }}
{
}

// The result tells whether the event was dealt with here. Some branches act and still return
// false, such as the end of a drag or of a program.
bool FenêtreBulle::événement(ui::Window w, const ui::Event& e)
{
    m_fenêtre = w;
    if (std::holds_alternative<ui::Created>(e)) {
        création(w);
        return true;
    }
    if (!m_coquille)
        return false;
    Coquille& c = *m_coquille;
    bool pris = std::visit(
        [&](const auto& ev) -> bool {
            using E = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<E, ui::OwnerDraw>) {
                if (ev.id != id_quitter)
                    return false;
                ev.painter.draw_picture(m_images.at("quitter"), {ev.area.left, ev.area.top});
                return true;
            } else if constexpr (std::is_same_v<E, ui::ControlNotice>) {
                if (ev.id != id_quitter)
                    return false;
                w.destroy();
                return true;
            } else if constexpr (std::is_same_v<E, ui::MouseUp>) {
                ui::Window::release_mouse();
                m_souris.reset();
                return false;
            } else if constexpr (std::is_same_v<E, ui::MouseMove>) {
                if (m_souris) {
                    // The window follows the pointer on every second move, by the whole way since the last.
                    m_déplace = !m_déplace;
                    // A press leaves m_déplace false, so the first move is skipped and the second
                    // one counts. m_souris is not updated on a skipped move: pressed at (200,200),
                    // moved to (204,203) and then to (209,205), the window shifts once, by (9,5).
                    if (m_déplace)
                        return true;
                    // Screen coordinates, because those relative to the window would change as the
                    // window itself moves.
                    os::Point ici = w.to_screen(ev.at);
                    os::Rect r = w.outer_rect();
                    os::Point d = ici - *m_souris;
                    w.move_to({r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y});
                    m_souris = ici;
                    return true;
                }
                Survol s = c.survol(ev.at.x, ev.at.y);
                if (s.éteinte)
                    dessine_zone(*s.éteinte, couleur(bulle::couleur_réponse));
                if (s.allumée)
                    dessine_zone(*s.allumée, couleur(bulle::couleur_surlignée));
                w.set_cursor(s.sur_une_réponse ? ui::Cursor::resource(curseur_réponse) : ui::Cursor::arrow());
                return true;
            } else if constexpr (std::is_same_v<E, ui::MouseDown> || std::is_same_v<E, ui::DoubleClick>) {
                // A press on the next question's answer soon after the last one comes as a double click.
                if (c.appui()) {
                    w.set_cursor(ui::Cursor::arrow());
                    return true;
                }
                // No answer took the press, so it begins a drag. The capture keeps the moves
                // coming when the pointer leaves the window.
                w.capture_mouse();
                m_souris = w.to_screen(ev.at);
                m_déplace = false;
                return true;
            } else if constexpr (std::is_same_v<E, ui::Paint>) {
                peint(ev.painter);
                return true;
            } else if constexpr (std::is_same_v<E, ui::NativeMessage>) {
                return message(ev);
            } else if constexpr (std::is_same_v<E, ui::UserEvent>) {
                if (ev.code == événement_fin_de_fermeture) {
                    w.destroy();
                    return true;
                }
                // One event is posted for each phrase queued; an event that finds the queue empty
                // is refused.
                if (ev.code != événement_phrase || m_phrases.empty())
                    return false;
                // Taken out of the queue before it is interpreted, so that an event handled during
                // interprète finds the next phrase and not this one again.
                std::string phrase = std::move(m_phrases.front());
                m_phrases.pop_front();
                c.interprète(phrase, Origine::parole);
                return true;
            } else if constexpr (std::is_same_v<E, ui::TimerTick>) {
                return c.minuterie(ev.id);
            } else if constexpr (std::is_same_v<E, ui::ProgramEnded>) {
                c.fin_de_programme(ev.app);
                return false;
            } else if constexpr (std::is_same_v<E, ui::Resized>) {
                return true;
            } else {
                return false;
            }
        },
        e);
    // A timer may have hidden her or brought her back (a generator's command): the window follows.
    if (m_coquille && m_coquille->kavel_disparue != m_cachée)
        repeint();
    // Written out after each event that reached the shell, so that the files are up to date
    // between events.
    m_trace.flush();
    m_essai.flush();
    return pris;
}

// The order matters: peint looks the pictures up by name, the shell's trace callbacks write to the
// two files opened here, and the fonts are known only after démarre has read them.
void FenêtreBulle::création(ui::Window w)
{
    for (auto [nom, fichier] : {std::pair{"bulle", "agenda\\folv.bmp"},
                                {"quitter", "agenda\\quitter bulle.bmp"},
                                {"rallonge1", "agenda\\rallonge1.bmp"},
                                {"rallonge2", "agenda\\rallonge2.bmp"},
                                {"rallonge4", "agenda\\rallonge4.bmp"}})
        m_images.emplace(nom, ui::Picture::load(fichier));
    // Opened shareable: another copy of the shell may be writing it too, and a trace never stops the shell.
    m_trace.open(*m_machine.files, "kavel.tra", os::OpenMode::shared);
    // The dialogue's trace is kept from run to run.
    m_essai.open(*m_machine.files, "essai.tra", os::OpenMode::append);
    ui::create_control(m_app, w,
                       {.kind = ui::ControlKind::picture_button,
                        .id = id_quitter,
                        .rect = {458, 16, 474, 32},
                        .text = "ok",
                        .group = true,
                        .tab_stop = true});
    w.set_transparent_text(true);
    // Shown whatever show code the shell was started with.
    w.set_state(ui::Show::restored);
    m_coquille.emplace(m_système, *this, m_nuba);
    m_trace.line("1");
    m_trace.flush();
    // A false result does not close the window. The fonts are read before the steps that can fail,
    // so the bubble can still be drawn with them.
    bool prête = m_coquille->démarre(m_ligne);
    m_trace.line(prête ? "6" : "démarrage interrompu");
    if (const auto* f = m_coquille->polices().font_déduc.first())
        m_police_déduc = police_de(f->police);
    if (const auto* f = m_coquille->polices().font_quest.first())
        m_police_quest = police_de(f->police);
    m_trace.flush();
    m_essai.flush();
    // The window was shown before the shell and its fonts were there, so it has to be painted
    // again.
    w.invalidate();
}

void FenêtreBulle::police(bulle::Police p) const
{
    // A font that kavel.pol does not give is replaced by the other; without either, the window's own serves.
    const std::optional<ui::FontSpec>& voulue = p == bulle::Police::quest ? m_police_quest : m_police_déduc;
    // If only the quest font is given, déduc text takes it at the second test; if only the déduc
    // font is given, quest text falls through to the last one.
    const std::optional<ui::FontSpec>& spec = voulue           ? voulue
                                              : m_police_quest ? m_police_quest
                                                               : m_police_déduc;
    if (spec)
        m_fenêtre.set_font(*spec);
}

// Works in two passes, laying the page out with measured text and then drawing its lines. Both
// share courante and connue, which spare the window a font change when the wanted font is already
// selected.
void FenêtreBulle::peint(ui::Painter& p)
{
    p.draw_picture(m_images.at("bulle"), {0, 0});
    // This value means nothing while connue is false.
    bulle::Police courante = bulle::Police::quest;
    bool connue = false;
    MesurePeintre mesure(p, [&](bulle::Police voulue) {
        if (connue && voulue == courante)
            return;
        police(voulue);
        courante = voulue;
        connue = true;
    });
    bulle::Page page = m_coquille->page(mesure);
    m_trace.line("######## DH ", page.dernière_ligne);
    bulle::Bande bande = bulle::bande(page.dernière_ligne);
    // The name must be one of the keys loaded in création, since at() throws for an unknown one.
    if (bande.rallonge)
        p.draw_picture(m_images.at(std::string(*bande.rallonge)), {bulle::x_rallonge, bulle::y_rallonge});
    // Makes the first line select its font afresh, whatever the measuring left selected.
    connue = false;
    for (const bulle::Ligne& l : page.lignes) {
        if (!connue || l.police != courante) {
            police(l.police);
            courante = l.police;
            connue = true;
        }
        m_fenêtre.set_text_colour(couleur(l.couleur));
        p.draw_text({bulle::x_texte, l.y}, l.texte, ui::TextAnchor::baseline_left);
    }
    // Done last, since a new outline brings another paint.
    découpe(bande.bas);
}

// Redraws one answer's text in another colour outside a paint event, without erasing the old
// letters. The pieces must therefore fall exactly where painting put them.
void FenêtreBulle::dessine_zone(const bulle::Zone& zone, os::Colour c)
{
    police(bulle::Police::déduc);
    m_fenêtre.set_text_colour(c);
    ui::Painter p = m_fenêtre.painter();
    MesurePeintre mesure(p, [this](bulle::Police voulue) { police(voulue); });
    int y = zone.haut;
    // The line step is three less than the height of a line: with a height of 20 and a zone
    // starting at 100, the pieces go at 100, 117 and 134.
    const int pas = mesure.mesure(bulle::Police::déduc, "AAA").hauteur - 3;
    for (const std::string& morceau : bulle::découpe(zone.texte, bulle::Police::déduc, mesure)) {
        p.draw_text({bulle::x_texte, y}, morceau, ui::TextAnchor::baseline_left);
        y += pas;
    }
}

void FenêtreBulle::découpe(int bas)
{
    // Setting the outline repaints the window: only a new bottom is worth it.
    if (m_bas == bas)
        return;
    // Recorded before the outline is set, so that a paint arriving meanwhile with the same bottom
    // returns at once.
    m_bas = bas;
    ui::Library tobl("tobl.dll");
    auto clipregbulle = tobl.bind<int(int, HWND)>("CLIPREGBULLE");
    clipregbulle(bas, m_fenêtre.handle());
}

bool FenêtreBulle::message(const ui::NativeMessage& m)
{
    Coquille& c = *m_coquille;
    if (m.code == WM_COPYDATA) {
        const auto* données = reinterpret_cast<const COPYDATASTRUCT*>(m.lparam);
        // Refuses a missing structure, a foreign tag, and any length outside 1 to phrase_max bytes
        // before the text itself is read.
        if (!données || données->dwData != marque_phrase || données->cbData < 1 ||
            données->cbData > phrase_max)
            return false;
        // Copied, because the sender's data is valid only while this message is being handled. The
        // count must leave out a closing zero: a six-letter phrase sent as 6 bytes is taken, but
        // as 7 with its zero it is refused below.
        std::string phrase(static_cast<const char*>(données->lpData), données->cbData);
        if (phrase.find('\0') != std::string::npos)
            return false;
        // Interpreted later, as an event of its own: never inside the sender's wait.
        m_phrases.push_back(std::move(phrase));
        m_fenêtre.post({événement_phrase, 0});
        return true;
    }
    if (m.code != WM_USER)
        return false;
    switch (m.wparam) {
    case parole_msg::w_seul_le_réveil: c.seul_le_réveil(true); return true;
    case parole_msg::w_fin_seul_le_réveil: c.seul_le_réveil(false); return true;
    case 5432:
        if (m.lparam != 8)
            return false;
        c.trace("génération dans folvkavel des nouvelles commandes");
        if (!c.lancer_asrcreate())
            return false;
        // Reached only if lancer_asrcreate succeeded. The library is cleared before it is read
        // again, so the new rules replace the old ones instead of adding to them.
        c.voir_biblio_init_kv();
        return true;
    default: return false;
    }
}

// Zero stands for no timer, whether the window is missing or the system refused one;
// arrête_minuterie ignores that value.
unsigned FenêtreBulle::minuterie(int millisecondes)
{
    if (!m_fenêtre)
        return 0;
    try {
        return m_fenêtre.start_timer(std::chrono::milliseconds(millisecondes));
    } catch (const RuntimeError&) {
        return 0;
    }
}

void FenêtreBulle::arrête_minuterie(unsigned id)
{
    if (m_fenêtre && id != 0)
        m_fenêtre.stop_timer(id);
}

void FenêtreBulle::fin_de_la_fermeture()
{
    // Posted: the window does not go while the event that led here is still being handled.
    if (m_fenêtre)
        m_fenêtre.post({événement_fin_de_fermeture, 0});
}

void FenêtreBulle::repeint()
{
    if (!m_fenêtre)
        return;
    // Hidden, she shows nothing that a click could reach; her name brings her back.
    if (const bool cachée = m_coquille && m_coquille->kavel_disparue; cachée != m_cachée) {
        // Updated before the window's state changes: événement compares this flag with the
        // shell's, and a stale value would send a nested event back into this branch.
        m_cachée = cachée;
        m_fenêtre.set_state(cachée ? ui::Show::hidden : ui::Show::visible);
    }
    m_fenêtre.invalidate();
}

void FenêtreBulle::titre(std::string_view texte)
{
    m_fenêtre.set_text(texte);
}

void FenêtreBulle::note(std::string_view titre, std::string_view texte)
{
    ui::note_box(m_fenêtre, titre, texte);
}

// An empty result means that the program could not be started. The end of one that did start comes
// back as a ProgramEnded event, which is passed to fin_de_programme.
std::optional<os::Started> FenêtreBulle::démarre(const os::Command& commande)
{
    try {
        return m_surveillance.start(m_fenêtre, commande);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

engine::RéponsesDuDialogue FenêtreBulle::dialogue_procédure(const engine::DialogueProcédure& d)
{
    // The qualified name is needed because this method hides the free function of the same name.
    return ui_bulle::dialogue_procédure(m_app, m_fenêtre, d);
}

} // namespace kavel::voiceshell::ui_bulle
