#include "voiceshell/shell.h"

#include <utility>

namespace kavel::voiceshell {

bulle::Page Coquille::page(const bulle::Mesure& mesure)
{
    std::vector<std::string> déducs;
    for (const engine::Nommé& d : mémoire().assistant.déduc)
        déducs.push_back(d.nom);
    bulle::Page page = bulle::met_en_page(déducs, m_montrée ? &*m_montrée : nullptr, mesure);
    m_zones = page.réponses;
    mémoire().consultation.dernière_ligne = page.dernière_ligne;
    return page;
}

Survol Coquille::survol(int x, int y)
{
    Survol s;
    auto sous = [&](const bulle::Zone& z) { return bulle::dans_la_réponse(x, y, z.haut, z.bas); };
    if (m_surlignée && !sous(*m_surlignée)) {
        s.éteinte = m_surlignée;
        m_surlignée.reset();
    }
    for (const bulle::Zone& z : m_zones) {
        if (sous(z)) {
            m_surlignée = z;
            s.allumée = z;
            s.sur_une_réponse = true;
            break;
        }
    }
    return s;
}

bool Coquille::appui()
{
    if (!m_surlignée)
        return false;
    std::optional<std::string> phrase = bulle::phrase_de_la_réponse(m_surlignée->texte);
    m_surlignée.reset();
    if (!phrase)
        return false;
    interprète(*phrase, Origine::clic);
    return true;
}

Issue Coquille::interprète(std::string_view phrase, Origine origine)
{
    const std::uint64_t questions = m_questions;
    engine::Mémoire& m = mémoire();
    // The deductions on show make way for those that the answer brings; they come back if it was none.
    facts::Table<engine::Nommé> déducs = std::exchange(m.assistant.déduc, {});
    const Issue issue = reconnu1(phrase, origine);
    // A sub-expertise that the phrase asked for, or the return from one, is carried out now: the guarded
    // step after an answer leaves it pending, and nothing else would take it up.
    const engine::FaitsConsultation& fc = m.consultation;
    if (fc.dbo_ouvert && (!fc.faire_appel_expertise.empty() || !fc.faire_retour_expertise.empty()))
        m_moteur.interprète_cr(m_consultation);
    // A phrase that did not answer the question on show (a command, say) leaves it on show, answerable.
    const bool toujours_posée =
        m_questions == questions && m_montrée && !m.consultation.question_posée.empty();
    if ((issue == Issue::inconnue || toujours_posée) && m.assistant.déduc.empty())
        m.assistant.déduc = std::move(déducs);
    if (m_questions == questions && m.consultation.question_posée.empty() && issue == Issue::prise)
        m_montrée.reset(); // Answered, and nothing new to ask.
    if (m_questions != questions || !m_montrée) {
        m_surlignée.reset();
        m_zones.clear();
    }
    écrit_le_fichier_bulle();
    m_écran.repeint();
    return issue;
}

} // namespace kavel::voiceshell
