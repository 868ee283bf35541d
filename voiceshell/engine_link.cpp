/*
 * Passes the shell's calls on to the engine's functions and decides when a deferred restart may
 * run. The calls that move a consultation go through étape, which counts nesting in m_étapes and
 * calls réinitialisation_différée at the outermost level; closing, messages and deduction lines go
 * straight to the engine.
 */
#include "voiceshell/engine_link.h"

#include "engine/engine.h"
#include "engine/texts/value_texts.h"
#include "platform/facts/fact_text.h"

#include <type_traits>

namespace kavel::voiceshell {

std::string texte_de_valeur(const engine::Valeur& v)
{
    using engine::Forme;
    switch (v.forme()) {
    case Forme::v: return "v";
    case Forme::f: return "f";
    case Forme::ind: return "ind";
    case Forme::sy: return "sy(" + facts::term_text(v.symbole()) + ")";
    case Forme::r: return "r(" + facts::term_text(v.réel()) + ")";
    case Forme::da: return "da(" + facts::term_text(v.texte()) + ")";
    case Forme::he: return "he(" + facts::term_text(v.texte()) + ")";
    default: return {};
    }
}

template<typename Pas>
auto Nuba::étape(engine::Consultation& c, Pas&& pas)
{
    // Counts the step for as long as it runs; the destructor lowers the count even when the step
    // throws. A step started inside another sees 2 and leaves the restart to the outer one, which
    // sees 1. Copying is barred because each copy would lower the count once more.
    struct Profondeur {
        int& n;
        explicit Profondeur(int& compte) : n(compte) { ++n; }
        Profondeur(const Profondeur&) = delete;
        Profondeur& operator=(const Profondeur&) = delete;
        ~Profondeur() { --n; }
    } profondeur(m_étapes);
    // A void result cannot be stored, hence two branches. In the other one the result is held
    // across the restart, so the caller gets the step's own outcome.
    if constexpr (std::is_void_v<decltype(pas())>) {
        pas();
        if (m_étapes == 1)
            engine::réinitialisation_différée(c);
    } else {
        auto résultat = pas();
        if (m_étapes == 1)
            engine::réinitialisation_différée(c);
        return résultat;
    }
}

bool Nuba::démarre(engine::Consultation& c, const std::string& nom, const std::string& chemin)
{
    return étape(c, [&] { return engine::démarre_application(c, nom, chemin); });
}

bool Nuba::interprète_cr(engine::Consultation& c)
{
    return étape(c, [&] { return engine::interprète_cr(c); });
}

void Nuba::insère_réponse(engine::Consultation& c, engine::EntitéRef e, const engine::Valeur& v)
{
    étape(c, [&] { engine::insère_base(c, e, v, engine::Origine::i, engine::ref_bidon); });
}

void Nuba::chainage_avant_pur_simple(engine::Consultation& c)
{
    étape(c, [&] { engine::chainage_avant_pur_simple(c); });
}

void Nuba::chainage_avant(engine::Consultation& c)
{
    étape(c, [&] { engine::chainage_avant(c); });
}

bool Nuba::reviens_en_arrière(engine::Consultation& c, engine::EntitéRef e)
{
    return étape(c, [&] { return engine::reviens_en_arrière(c, e); });
}

void Nuba::run_fermeture(engine::Consultation& c)
{
    engine::run_fermeture(c);
}

std::optional<std::string> Nuba::message(engine::Consultation& c, int numéro)
{
    return engine::le_wxy(c, numéro);
}

std::optional<std::string> Nuba::correspondance(engine::Consultation& c, const engine::Connue& b)
{
    // The entity's name is read from the base, so without one there is no line to build.
    if (!c.base)
        return std::nullopt;
    return engine::correspondance(c, b.entité, c.base->entité(b.entité).nom, b.valeur);
}

} // namespace kavel::voiceshell
