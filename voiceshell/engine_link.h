#pragma once

#include <optional>
#include <string>

#include "engine/consultation.h"

namespace kavel::voiceshell {

/// The engine's steps as the shell drives them. The shell goes through this, so that its dialogue can be
/// tested on a consultation whose steps a test plays.
class Moteur {
public:
    virtual ~Moteur() = default;

    /// Ends the consultation in progress and starts the application; false when it cannot start.
    virtual bool démarre(engine::Consultation& c, const std::string& nom, const std::string& chemin) = 0;
    /// The consultation's next step; false when nothing applies.
    virtual bool interprète_cr(engine::Consultation& c) = 0;
    /// Records the user's answer for the entity.
    virtual void insère_réponse(engine::Consultation& c, engine::EntitéRef e, const engine::Valeur& v) = 0;
    virtual void chainage_avant_pur_simple(engine::Consultation& c) = 0;
    virtual void chainage_avant(engine::Consultation& c) = 0;
    /// Takes back the answer of the entity and all that followed from it, then lets the consultation go on;
    /// false, with nothing changed, when there was none.
    virtual bool reviens_en_arrière(engine::Consultation& c, engine::EntitéRef e) = 0;
    virtual void run_fermeture(engine::Consultation& c) = 0;
    /// A numbered text of the messages.
    virtual std::optional<std::string> message(engine::Consultation& c, int numéro) = 0;
    /// A known value as a deduction line of the bubble.
    virtual std::optional<std::string> correspondance(engine::Consultation& c, const engine::Connue& b) = 0;
};

/// A value that an entity holds, as the traces write it in the syntax of the facts: `v`, `f`, `ind`,
/// `sy(~10002)`, `r(2.5)`, `da("5/3/2001")`, `he("9:5")`. Empty for the forms of premises, conclusions and
/// computations, which are no entity's value.
std::string texte_de_valeur(const engine::Valeur& v);

/// The real engine.
class Nuba : public Moteur {
public:
    bool démarre(engine::Consultation& c, const std::string& nom, const std::string& chemin) override;
    bool interprète_cr(engine::Consultation& c) override;
    void insère_réponse(engine::Consultation& c, engine::EntitéRef e, const engine::Valeur& v) override;
    void chainage_avant_pur_simple(engine::Consultation& c) override;
    void chainage_avant(engine::Consultation& c) override;
    bool reviens_en_arrière(engine::Consultation& c, engine::EntitéRef e) override;
    void run_fermeture(engine::Consultation& c) override;
    std::optional<std::string> message(engine::Consultation& c, int numéro) override;
    std::optional<std::string> correspondance(engine::Consultation& c, const engine::Connue& b) override;

private:
    /// Runs one step of the engine; the outermost step carries out the restart that a conclusion asked for,
    /// once everything that the old consultation had under way has unwound.
    template<typename Pas>
    auto étape(engine::Consultation& c, Pas&& pas);

    int m_étapes = 0;
};

} // namespace kavel::voiceshell
