#pragma once

#include "engine/base/base_file.h"
#include "tools/kvtool/compiler.h"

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

/// The base that this source describes, to be altered at will before it becomes a `KnowledgeBase` or a file.
inline engine::BaseContents compiled(std::string_view source)
{
    return kvtool::compile(source, "test.kvs").base;
}

/// The bytes of the ".kv" file that this source describes.
inline std::string base_file(std::string_view source)
{
    return engine::encode_base(compiled(source));
}

} // namespace kavel::testing
