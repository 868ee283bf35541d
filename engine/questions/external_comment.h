#pragma once

#include "engine/consultation.h"

#include <optional>
#include <string>
#include <string_view>

// A comment that announces a procedure's run is cut where the announcement begins: what follows is kept for
// a program outside the engine, and the user reads that a comment follows and which key goes on.

namespace kavel::engine {

/// The comment as shown to the user. One that holds the announcement of a procedure's run (message 1022)
/// becomes the text before it, then message 182, then the key prompt of `taper_touche1`; the announcement
/// without its first word is kept as `appel_commentaire_externe`, in place of those kept before (unless the
/// placeholder "bidon" is among them). A missing message leaves the comment as it is.
std::string préparer_commentaire(Consultation& c, std::string_view genre, std::string_view commentaire);

/// What the user presses a key for: the rest of a deduction (`genre` "déduction"), or going on.
std::optional<std::string> taper_touche1(Consultation& c, std::string_view genre);

} // namespace kavel::engine
