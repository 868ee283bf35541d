#include "voiceshell/shell.h"

#include "library/users.h"
#include "platform/facts/fact_file.h"
#include "platform/text/path.h"

// Start-up: the settings, the users, the vocabulary, the user's library, the set-up programs of the
// speech side, and the expert application named on the command line.

namespace kavel::voiceshell {

namespace {

/// What the set-up programs of the microphone and the speakers are given: the first five bytes of
/// mic.ini up to a zero byte, the first line of spk.ini.
std::string début_de_mic(std::string_view contenu)
{
    contenu = contenu.substr(0, 5);
    return std::string(contenu.substr(0, contenu.find('\0')));
}
std::string première_ligne(std::string_view contenu)
{
    return std::string(contenu.substr(0, contenu.find_first_of("\r\n")));
}

} // namespace

std::optional<std::string> Coquille::utilisateur_actuel() const
{
    if (const library::UtilisateurActuel* u = m_utilisateurs.utilisateur_actuel.first())
        return u->nom;
    if (const library::NomUtilisateur* u = m_utilisateurs.nom_utilisateur.first())
        return u->nom;
    return std::nullopt;
}

bool Coquille::voir_biblio_init_kv()
{
    trace("voir_biblio_init_kv1");
    facts::clear(m_bibliothèque);
    trace("voir_biblio_init_kv2");
    std::optional<std::string> nom = utilisateur_actuel();
    if (!nom)
        return false;
    trace("voir_biblio_init_kv3");
    // Whoever's library is loaded is the one the shell serves: his rules apply, his name is passed on.
    if (m_utilisateurs.utilisateur_actuel.empty())
        m_utilisateurs.utilisateur_actuel.append({*nom});
    const std::string fichier = library::fichier_ctx(*nom);
    trace("voir_biblio_init_kv4 " + fichier);
    if (!m_système.fichiers.exists(fichier)) {
        m_écran.note("Pas de bib pour ...", *nom);
        return true;
    }
    facts::consult(m_système.fichiers, fichier, m_bibliothèque);
    trace("ok consult ctx " + fichier);
    return true;
}

void Coquille::init_mic_spk()
{
    os::Files& f = m_système.fichiers;
    // Started as programs, never through the command interpreter: the files' text is only their argument.
    if (f.exists("mic.ini")) {
        const os::Command micro{.program = "zuzevir.exe", .parameters = début_de_mic(f.read("mic.ini"))};
        trace("system Mic1=" + micro.line());
        m_système.processus.run(micro);
    }
    if (f.exists("spk.ini")) {
        const os::Command haut_parleurs{.program = "speakers.exe",
                                        .parameters = première_ligne(f.read("spk.ini"))};
        m_système.processus.run(haut_parleurs);
        trace("system spk=" + haut_parleurs.line());
    }
}

bool Coquille::démarre(std::string_view ligne)
{
    os::Files& f = m_système.fichiers;
    facts::consult(f, PolicesBulle::fichier, m_polices);
    if (!charge(ligne))
        return false;
    kavel_non_démarrée = true;
    trace("2");
    prend_son_nom();
    return true;
}

bool Coquille::charge(std::string_view ligne)
{
    os::Files& f = m_système.fichiers;
    facts::clear(m_utilisateurs);
    facts::consult(f, library::BiblioUti::fichier, m_utilisateurs);
    if (m_utilisateurs.utilisateur_actuel.empty())
        for (const library::Kavelmaster& maître : m_utilisateurs.kavelmaster)
            m_utilisateurs.utilisateur_actuel.append({maître.nom});
    if (f.exists(Vocabulaire::fichier))
        facts::consult(f, Vocabulaire::fichier, m_vocabulaire);
    if (!voir_biblio_init_kv())
        return false;
    la_trace("CHARGE");
    for (const char* drapeau : {"folvkavel.ok", "asrcreate.ok", "duroravu.ok", "videzora.ok"})
        if (f.exists(drapeau))
            f.remove(drapeau);
    const std::string dossier = f.current_folder();
    mémoire().assistant.répertoire_exe = std::string(text::without_final_separator(dossier));
    // Unknown, the Windows folder is not recorded: nothing is looked for under the current drive's root.
    if (std::string windows = m_système.shell.windows_folder(); !windows.empty())
        mémoire().assistant.systemroot = std::move(windows);
    init_mic_spk();
    la_trace("consult_baser");
    const std::string bre = text::join_path(*mémoire().assistant.répertoire_exe, RéglagesParole::fichier);
    if (f.exists(bre)) {
        facts::consult(f, bre, m_réglages);
        if (!m_réglages.parole_wav.empty())
            mémoire().parole_wav.asserte();
    }
    la_trace("CHARGE1");
    if (f.exists(ConfigAssistant::fichier))
        facts::consult(f, ConfigAssistant::fichier, m_config);
    facts::consult(f, library::ConfigBiblio::fichier, m_config_biblio);
    la_trace("CHARGE2");
    lis_les_générateurs();
    la_trace("CHARGE3");
    if (!application_sel(ligne)) {
        // The bubble stays empty, but she knows her name from the vocabulary read above: once it wakes her,
        // she takes the commands that begin with it, those that her own base advises included.
        prend_son_nom(true);
        return false;
    }
    la_trace("CHARGE4");
    la_trace("CHARGE5");
    mémoire().dialogue.ppasr.clear();
    return true;
}

} // namespace kavel::voiceshell
