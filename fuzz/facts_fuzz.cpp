// A file of facts, read as one of the programs' files chosen by the input's first byte. What reads must
// write back as text that reads again to the same facts.
#include "explorer/settings.h"
#include "fuzz/harness.h"
#include "library/configuration.h"
#include "library/user_library.h"
#include "library/users.h"
#include "platform/facts/fact_text.h"
#include "voiceshell/parental.h"
#include "voiceshell/settings.h"
#include "voiceshell/vocabulary.h"

#include <cstdlib>

namespace kavel::fuzz {
namespace {

template<class S>
void round_trip(std::string_view text)
{
    S first;
    try {
        facts::consult_text(first, text, "fuzz");
    } catch (const RuntimeError&) {
        // The facts before the bad line are kept, and must write back as well as any.
    }
    const std::string written = facts::section_text(first);
    S second;
    facts::consult_text(second, written, "fuzz");
    if (facts::section_text(second) != written)
        std::abort();
}

} // namespace

void run(std::string_view input)
{
    if (input.empty())
        return;
    const std::string_view text = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 9) {
    case 0: return round_trip<library::BiblioCtx>(text);
    case 1: return round_trip<library::BiblioUti>(text);
    case 2: return round_trip<library::ConfigBiblio>(text);
    case 3: return round_trip<explorer::Réglages>(text);
    case 4: return round_trip<voiceshell::Vocabulaire>(text);
    case 5: return round_trip<voiceshell::ProtectionParentale>(text);
    case 6: return round_trip<voiceshell::RéglagesParole>(text);
    case 7: return round_trip<voiceshell::ConfigAssistant>(text);
    default: return round_trip<voiceshell::PolicesBulle>(text);
    }
}

} // namespace kavel::fuzz
