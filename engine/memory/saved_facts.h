#pragma once

#include "engine/consultation.h"

#include <string>
#include <vector>

namespace kavel::engine {

/// Adds the facts that a base saves with it to the working memory, each line one fact such as
/// `i(~10000,~10003)` or `numérique_double`. Throws RuntimeError, naming the file, on a line that is no such
/// fact.
void consulte_faits(Consultation& c, const std::vector<std::string>& lignes, const std::string& fichier);

} // namespace kavel::engine
