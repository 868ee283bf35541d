#pragma once

#include "engine/base/base_file.h"
#include "tests/support/base_source.h"
#include "tests/support/fake_machine.h"
#include "tools/kvtool/session.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kavel::testing {

/// The messages that the consultations of the tests need, in the form of the message files.
inline constexpr std::string_view messages_de_test = R"(wxy(51,"JE NE SAIS PAS",0)
wxy(52,"doit être différent de ",0)
wxy(53,"doit être au plus ",0)
wxy(54,"doit être inférieur à ",0)
wxy(55,"doit être au moins ",0)
wxy(65,"Est-ce que ",0)
wxy(66,"Quel est ",0)
wxy(192,"Est-ce qu'",0)
wxy(129,"FAUX",0)
wxy(131,"INDETERMINE",0)
wxy(160,"Retour à la consultation précédente",0)
wxy(161,"Consultation de ",0)
wxy(162,"Retour à ",0)
wxy(163,"Appel de ",0)
wxy(1003," différent de ",0)
wxy(1004,"NON",0)
wxy(1011,"INCONNU",0)
wxy(1014,"OUI",0)
wxy(1026,"FIN DE CONSULTATION",0)
wxy(1037,"DATE D'AUJOURD'HUI",0)
wxy(1040,"OUI",0)
wxy(1041,"NON",0)
)";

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

    FakeFiles files;
    FakeClock clock;
    FakeShell shell;
    FakeProcesses processes;
    kvtool::Session session{files, clock, shell, processes};
};

} // namespace kavel::testing
