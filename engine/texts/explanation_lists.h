#pragma once

#include "engine/base/reference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Explanations as lists of coloured lines, for a display that shows coloured text: why the pending question
// is asked, how a value came about, what a contradiction consists of, and a rule in words. They read the
// working memory and the base; none of them is shown anywhere yet.

namespace kavel::engine {

struct Consultation;

enum class Style : char { normal = 'n', italique = 'i' };

struct LigneFormatée {
    std::uint32_t couleur = 0; ///< A Windows RGB value, 0x00BBGGRR.
    Style style = Style::normal;
    std::string texte;

    bool operator==(const LigneFormatée&) const = default;
};
using ListeExplication = std::vector<LigneFormatée>;

inline constexpr std::uint32_t rouge = 0x0000FF;
inline constexpr std::uint32_t bleu = 0xFF0000;

/// The rule in words: its premises after message 1009, its conclusions after 1007, one a line, the later
/// ones after 1006. Fails when 1009 or 1007 is missing.
std::optional<ListeExplication> énoncé_règle_liste(Consultation& c, RègleRef r);

/// Why the pending question is asked: the value sought, the question, then the rules of the why-chain,
/// the newest first. Fails without a why-chain or a pending question.
std::optional<ListeExplication> pourquoi_liste(Consultation& c);

/// How the entity's known value came about: given by the user, deduced, or set by a rule.
std::optional<ListeExplication> comment_liste(Consultation& c, EntitéRef e);

/// How a deduced difference shown as `ligne` ("NAME" + message 1003 + "SYMBOL") was deduced.
std::optional<ListeExplication> comment_ds_expl_liste(Consultation& c, EntitéRef e, std::string_view ligne);

/// The same explanation appended to the explanation text, for a line shown in two parts; each premise of
/// the rule gets one line.
bool comment_ds_expl(Consultation& c, EntitéRef e, std::string_view premier, std::string_view second);

/// What the recorded contradiction consists of: the two values in conflict and how each came about. The
/// known values are those of before afterwards.
std::optional<ListeExplication> contradiction_normale0_liste(Consultation& c);

} // namespace kavel::engine
