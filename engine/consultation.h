#pragma once

#include "engine/base/knowledge_base.h"
#include "engine/host.h"
#include "engine/memory/working_memory.h"
#include "engine/texts/messages.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kavel::engine {

/// What a sub-expertise call keeps of its caller, to come back to it exactly as it was.
struct ContexteAppelant {
    KnowledgeBase base;
    FaitsConsultation mémoire;
    BaseCourante courante;
    std::optional<std::string> nom_du_se;
};

/// A base file that a call has read, as it was decoded.
struct BaseAppelée {
    std::string fichier;
    std::string octets;
    BaseContents contenu;
};

/// The engine of one program: its host, the shared fact sections and the open knowledge base. It lives as
/// long as the program; a consultation opens and closes bases inside it.
struct Consultation {
    explicit Consultation(Host& h) : hôte(h) {}
    Consultation(const Consultation&) = delete;
    Consultation& operator=(const Consultation&) = delete;

    Host& hôte;
    Mémoire mémoire;
    Messages messages; ///< `faits_messages`.
    std::optional<KnowledgeBase> base;
    /// The callers of the running sub-expertise, the newest last. A call adds one without moving the others.
    std::deque<ContexteAppelant> appelants;
    /// The files that calls have read since the consultation started, one per file: a base called again while
    /// its file holds the same bytes is not decoded again.
    std::vector<BaseAppelée> bases_appelées;

    /// Changes whenever the open base is replaced or closed. A walk over the old base's records compares it
    /// with the value it started with and stops as soon as they differ.
    std::uint64_t génération = 0;
    /// How deep backward chaining has gone; past `profondeur_maximale` a goal is a runtime error rather than
    /// an exhausted stack.
    int profondeur = 0;
    int profondeur_maximale = 20000;
    /// Proposition files being read, each from a conclusion fired while the one before was read.
    int lectures_de_propositions = 0;
    /// Dispatches under way: only the outermost one carries out calls and returns.
    int dispatches = 0;
    /// A restart asked by a conclusion. The walks under way stop at once (the generation changes) and the
    /// program carries it out when they have unwound, so nothing of the old consultation runs on the new one.
    bool réinitialisation_demandée = false;
    /// While set, premise tests write nothing to the trace: the revision is weighing what still holds, which
    /// is no step of the reasoning.
    bool prémisses_sans_trace = false;
};

/// The open base; throws RuntimeError when none is.
KnowledgeBase& base(Consultation& c);
const KnowledgeBase& base(const Consultation& c);

/// Whether the consultation still runs on the base that a walk started with.
inline bool même_base(const Consultation& c, std::uint64_t génération)
{
    return c.génération == génération && c.base.has_value();
}

} // namespace kavel::engine
