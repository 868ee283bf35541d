#pragma once

#include "engine/base/base_file.h"
#include "tests/support/base_source.h"
#include "tests/support/fake_machine.h"
#include "tools/kvtool/session.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::testing {

/// The texts that the revision of answers writes and explains with.
constexpr std::string_view messages_de_révision = R"(wxy(40,"Vous aviez répondu :",0)
wxy(41,"Vous répondez maintenant :",0)
wxy(42,"Valeur établie par le raisonnement.",0)
wxy(43,"Revenez sur les réponses",0)
wxy(44,"dont elle a été déduite,",0)
wxy(45,"puis donnez-en d'autres.",0)
wxy(46,"Aucune réponse modifiée.",0)
wxy(47,"Modification de vos réponses :",0)
wxy(112,"Explication :",0)
wxy(171,"vient du dehors.",0)
)";

/// The message file text without the messages of these numbers.
inline std::string sans_messages(std::string messages, std::initializer_list<int> numéros)
{
    for (const int n : numéros) {
        const std::size_t ligne = messages.find("wxy(" + std::to_string(n) + ",");
        if (ligne != std::string::npos)
            messages.erase(ligne, messages.find('\n', ligne) + 1 - ligne);
    }
    return messages;
}

/// The lines of `lignes` from the one of rank `début` on: what was written since then.
inline std::vector<std::string> lignes_après(const std::vector<std::string>& lignes, std::size_t début)
{
    return {lignes.begin() + static_cast<std::ptrdiff_t>(début), lignes.end()};
}

/// A consultation of a base given in source form, in the program folder C:\Kavel of fake drives.
class Consultation : public ::testing::Test {
protected:
    Consultation()
    {
        files.add_file("C:\\Kavel\\kv.trd", messages_de_test);
        files.add_file("C:\\Kavel\\win.trd", "");
        files.add_file("C:\\Kavel\\init.trd", "");
    }

    /// Compiles the source into C:\Kavel\test.kv and starts its consultation.
    void démarre(std::string_view source)
    {
        files.add_file("C:\\Kavel\\test.kv", base_file(source));
        session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    }

    std::string transcription(const std::vector<std::string>& réponses)
    {
        return session.transcription(réponses);
    }

    engine::Consultation& c() { return session.consultation; }

    /// The entity of the running base with that name; it must be there.
    engine::EntitéRef entité(std::string_view nom) { return *c().base->entité_nommée(nom); }

    FakeFiles files;
    FakeClock clock;
    FakeShell shell;
    FakeProcesses processes;
    kvtool::Session session{files, clock, shell, processes};
};

} // namespace kavel::testing
