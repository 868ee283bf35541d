#pragma once

#include "engine/base/records.h"
#include "engine/memory/flag.h"
#include "platform/facts/table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The engine keeps everything it knows between two steps as facts, in the sections below. Each section is a
// struct of tables, one per fact kind, so that order within a kind is kept (first goal, first queued entity,
// first known value) and a walk survives what a firing retracts or appends. Flags are counters.

namespace kavel::engine {

/// Who gave a known value: the user, a rule or the system, or elimination of the other possible values.
enum class Origine : std::uint8_t { i, c, d };

constexpr char lettre(Origine origine)
{
    switch (origine) {
    case Origine::i: return 'i';
    case Origine::c: return 'c';
    case Origine::d: return 'd';
    }
    return 'c';
}

/// `b`: a known value of an entity, with where it came from.
struct Connue {
    EntitéRef entité;
    Valeur valeur;
    Origine origine = Origine::c;
    RègleRef source; ///< The rule, `ref_bidon`, or `ref_externe`.

    EntitéRef key() const { return entité; }
    bool operator==(const Connue&) const = default;
};

/// `ds` and `ds_ajouté_à_b`: the rule concluded that the entity differs from the value.
struct Différence {
    EntitéRef entité;
    Valeur valeur;
    RègleRef règle;

    EntitéRef key() const { return entité; }
    bool operator==(const Différence&) const = default;
};

/// `ds_ann`: a difference that the revision of answers took back.
struct DifférenceRetirée {
    EntitéRef entité;
    Valeur valeur;

    EntitéRef key() const { return entité; }
    bool operator==(const DifférenceRetirée&) const = default;
};

/// One side of a `contradiction`.
struct Témoin {
    Valeur valeur;
    Origine origine = Origine::c;
    RègleRef source;

    bool operator==(const Témoin&) const = default;
};

/// `contradiction`: two values of an entity that cannot both hold, in the order their case gives.
struct Contradiction {
    EntitéRef entité;
    Témoin premier;
    Témoin second;

    bool operator==(const Contradiction&) const = default;
};

/// `p`: one step of a why-chain, a rule being taken up for an entity and what it would conclude.
struct Pourquoi {
    RègleRef règle;
    EntitéRef entité;
    Valeur valeur;

    bool operator==(const Pourquoi&) const = default;
};
using ChaîneDesPourquoi = std::vector<Pourquoi>;

/// A fact with one entity: goals, queues and marks.
struct SurEntité {
    EntitéRef entité;

    EntitéRef key() const { return entité; }
    bool operator==(const SurEntité&) const = default;
};

/// A fact with one rule.
struct SurRègle {
    RègleRef règle;

    RègleRef key() const { return règle; }
    bool operator==(const SurRègle&) const = default;
};

/// A fact with one text: sub-expertise requests, procedures run once.
struct Nommé {
    std::string nom;

    bool operator==(const Nommé&) const = default;
};

/// `dic` and `i`: an entity and a rule.
struct EntitéRègle {
    EntitéRef entité;
    RègleRef règle;

    std::uint64_t key() const { return (std::uint64_t{entité.number()} << 32) | règle.number(); }
    bool operator==(const EntitéRègle&) const = default;
};

/// `ndi`: how many entities of the rule's premises do not count among its unknowns.
struct Exemptées {
    RègleRef règle;
    std::int32_t nombre = 0;

    RègleRef key() const { return règle; }
    bool operator==(const Exemptées&) const = default;
};

/// `tf`: a numbered table of entities whose comments make up the merged comment text.
struct TableDeCommentaires {
    std::int32_t numéro = 0;
    EntitéRef entité;

    bool operator==(const TableDeCommentaires&) const = default;
};

/// `li`: saved line data of the deduction output.
struct LigneSauvée {
    std::int32_t numéro = 0;
    std::string texte;
    EntitéRef référence;

    bool operator==(const LigneSauvée&) const = default;
};

/// `réinitialisation_auto`: a restart declared by a conclusion.
struct Réinitialisation {
    std::string nom;
    std::vector<RefString> paramètres;
    std::vector<EntitéRef> résultats;

    bool operator==(const Réinitialisation&) const = default;
};

/// `select`: a rule offered to forward selection, with its category.
struct Sélection {
    RègleRef règle;
    std::int32_t catégorie = 0;

    RègleRef key() const { return règle; }
    bool operator==(const Sélection&) const = default;
};

enum class Marqueur : std::uint8_t { haut, bas };

/// `cat_courante`.
struct CatégorieCourante {
    std::int32_t catégorie = 0;
    Marqueur marqueur = Marqueur::haut;

    bool operator==(const CatégorieCourante&) const = default;
};

/// `t0`, and the items of `lmr` with their rank.
struct Candidate {
    RègleRef règle;
    EntitéRef entité;
    Valeur valeur;
    std::int32_t rang = 0;

    bool operator==(const Candidate&) const = default;
};

/// `question_posée`: the question on show and what answering it involves.
struct QuestionPosée {
    EntitéRef entité;
    std::string texte;
    Valeur réponse; ///< Set by the shell to the chosen answer before it hands the answer over.
    std::vector<Contrainte> contraintes;
    std::vector<std::string> réponses;  ///< The texts of the symbolic answers, in the engine's order.
    std::vector<SymboleRef> références; ///< One per answer text.
    std::string fichier_son;

    bool operator==(const QuestionPosée&) const = default;
};

/// `souris`: the bubble's drag state, kept here by the shell.
struct Souris {
    std::int32_t état = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const Souris&) const = default;
};

/// `dernière_procédure_visu`: the last procedure run with a display prefix, as its rule concluded it.
struct ProcédureVisualisée {
    RègleRef règle;
    std::string nom;
    std::vector<RefString> paramètres;

    bool operator==(const ProcédureVisualisée&) const = default;
};

/// `faits_consultation`: the working memory of one consultation. The shell empties it at each start of an
/// expert application; a sub-expertise call moves it into the caller's base and the return brings it back.
struct FaitsConsultation {
    // Consultation control.
    Drapeau dbo_ouvert;
    Drapeau fin_de_consultation;
    Drapeau fin_de_consultation_provoquée;
    Drapeau fin_de_consultation_provoquée_différée;
    Drapeau on_est_dans_la_sous_expertise;
    Drapeau redirection_engagée;
    Drapeau connu_ou_improuvable_à_vérifier;
    Drapeau interruption_utilisateur;
    facts::Table<SurEntité> roravezue_sur;
    facts::Table<SurEntité> roravezue_écartée;
    facts::Table<Nommé> faire_appel_expertise;
    facts::Table<Nommé> faire_retour_expertise;
    facts::Table<Nommé> faire_appel_expertise_différé;
    facts::Table<SurEntité> code_avant_retardé;
    facts::Table<SurEntité> entité_chainage_avant_pur;
    facts::Table<Nommé> procédure_déclenchée_une_fois;
    facts::Table<Réinitialisation> réinitialisation_auto;
    facts::Table<SurEntité> code_fin_de_consultation;
    std::optional<ProcédureVisualisée> dernière_procédure_visu;

    // Values, deductions and reasoning.
    facts::Table<Connue> b;
    facts::Table<Différence> ds;
    facts::Table<Différence> ds_ajouté_à_b;
    facts::Table<Contradiction> contradiction;
    std::optional<ChaîneDesPourquoi> porque;
    std::optional<ChaîneDesPourquoi> porque_mem;
    facts::Table<EntitéRègle> dic;
    Drapeau ref_bidon;                    ///< The dummy reference exists: a consultation was started.
    std::optional<std::string> nom_du_se; ///< The name of the expert system, set by the shell.

    // Rule choice.
    facts::Table<Sélection> select;
    facts::Table<CatégorieCourante> cat_courante;
    facts::Table<Candidate> t0;
    std::optional<std::vector<Candidate>> lmr;
    facts::Table<SurEntité> question2_tentée;

    // Questions.
    facts::Table<QuestionPosée> question_posée;
    facts::Table<SurEntité> réponse_indéterminée;
    facts::Table<SurEntité> entité_déjà_annulée;
    /// Lost their value when answers were changed; derived again from the known values alone.
    facts::Table<SurEntité> entité_arrière_pur_réserve;

    // One revision of answers: what it has still to cancel and what it has done.
    /// `entité_à_annuler`: an entity to cancel with the rule that concluded it, first in, first out.
    facts::Table<EntitéRègle> entité_à_annuler;
    /// `ds_ann`: differences withdrawn by the revision, whose rules still wait for their counts.
    facts::Table<DifférenceRetirée> ds_ann;
    Drapeau d_retiré;         ///< The value being withdrawn was deduced by elimination.
    Drapeau début_annulation; ///< A report of cancelled values has begun.

    // The answers that going back takes back, kept by the shell.
    /// `dernière_réponse_pour`: the entities answered, most recent first, one fact each.
    facts::Table<SurEntité> dernière_réponse_pour;
    std::optional<EntitéRef> dernière_question_posée;

    // Saved with the base, read as they are.
    facts::Table<EntitéRègle> i;
    facts::Table<Exemptées> ndi;
    facts::Table<TableDeCommentaires> tf;
    facts::Table<LigneSauvée> li;
    facts::Table<SurEntité> chaînage_arrière_entité;
    std::optional<double> date_origine;
    Drapeau numérique_double;
    Drapeau transmission_intégrale;
    Drapeau indétermination_globalement_interdite;
    Drapeau réponse_indéterminée_attendue;
    Drapeau redirection_contradictoire_non_expliquée;
    /// Saved facts of kinds that nothing in the engine reads, kept as the base wrote them.
    facts::Table<Nommé> autres_faits;

    // Kept here by the shell.
    std::optional<std::int32_t> dernière_ligne;
    std::optional<Souris> souris;
};

/// `maj_base_réserve`: a value update held back while a sub-expertise call or return is pending.
struct MiseÀJourRéservée {
    std::string base;
    EntitéRef entité;
    Valeur valeur;
    Origine origine = Origine::c;
    RègleRef source;

    bool operator==(const MiseÀJourRéservée&) const = default;
};

/// `faits_réserve`: what outlives a sub-expertise call, until the consultation ends.
struct FaitsRéserve {
    facts::Table<std::vector<Affectation>> insertion_réserve;
    facts::Table<Nommé> expertise_appelante;
    facts::Table<MiseÀJourRéservée> maj_base_réserve;
    Drapeau c_est_vesk;
    Drapeau on_est_en_ems;
};

/// `la_base_courante`: the expert application being run, its name in lower case and its path without
/// extension.
struct BaseCourante {
    std::string nom;
    std::string chemin;

    bool operator==(const BaseCourante&) const = default;
};

/// `question_à_poser`: a question of the engine is pending.
struct QuestionÀPoser {
    std::int16_t court = 0;
    std::int32_t long_ = 0;

    bool operator==(const QuestionÀPoser&) const = default;
};

/// `exécution_sans_ppasr`: a program that a built-in command asks the shell to start.
struct ExécutionDemandée {
    std::string programme;
    std::string argument;

    bool operator==(const ExécutionDemandée&) const = default;
};

/// The facts of the shell's section `faits_assistant` that the engine reads or writes. The shell keeps its
/// own facts of that section beside these.
struct FaitsAssistant {
    facts::Table<QuestionÀPoser> question_à_poser;
    std::optional<BaseCourante> la_base_courante;
    std::optional<std::string> répertoire_exe; ///< The shell's own folder, without a final backslash.
    std::optional<std::string> kavel_esp;
    std::optional<std::string> systemroot;
    facts::Table<ExécutionDemandée> exécution_sans_ppasr;
    Drapeau folvkavel_type;
    Drapeau modifannul;
    std::optional<std::string> texte_expl; ///< Explanations are gathered only while it exists.
    facts::Table<Nommé> déduc;             ///< Deduction lines for the bubble, in order.
    std::optional<std::string> heure_début;
    std::optional<std::string> nom_fichier;
    std::optional<std::string> le_commentaire;
    /// What a comment announced to be run outside the engine; nothing reads it.
    facts::Table<Nommé> appel_commentaire_externe;
};

/// `question_réponse`: the question prepared for the bubble.
struct QuestionRéponse {
    std::string texte;
    std::vector<std::string> réponses;
    std::int32_t nombre = 0;

    bool operator==(const QuestionRéponse&) const = default;
};

/// The facts of the shell's section `faits_dialogue` that the engine writes.
struct FaitsDialogue {
    facts::Table<Nommé> phrase_kavel;
    facts::Table<QuestionRéponse> question_réponse;
    facts::Table<Nommé> ppasr; ///< Phrases waiting to be spoken, in order.
};

/// `exec_mem`: a program already located on the disks.
struct ProgrammeTrouvé {
    std::string nom;
    std::string chemin;

    bool operator==(const ProgrammeTrouvé&) const = default;
};

/// Every section that the engine and the shell share.
struct Mémoire {
    FaitsConsultation consultation;
    FaitsRéserve réserve;
    FaitsAssistant assistant;
    FaitsDialogue dialogue;
    Drapeau interruption_consultation;      ///< `drapeaux_consultation`.
    Drapeau parole_wav;                     ///< `réglages_parole`.
    facts::Table<ProgrammeTrouvé> exec_mem; ///< `config_assistant`.
};

} // namespace kavel::engine
