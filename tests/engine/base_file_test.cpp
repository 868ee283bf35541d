#include "engine/base/base_file.h"
#include "platform/text/runtime_error.h"
#include "tests/support/base_source.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavel::testing {
namespace {

constexpr std::string_view source = R"(
entité("PLUIE","b","d",[])
entité("SORTIE","b","a",[])
règle("R1",[fo("PLUIE")],[vr("SORTIE")])
)";

TEST(BaseFile, ReadsBackWhatItWrote)
{
    const std::string bytes = base_file(source);
    EXPECT_EQ(engine::encode_base(engine::decode_base(bytes, "test.kv")), bytes);
}

TEST(BaseFile, RefusesRuleCountsThatNoPremisesCouldGive)
{
    // Found by fuzzing: such a count was counted down past the smallest integer during the consultation.
    constexpr auto plus_petit = std::numeric_limits<std::int32_t>::min();
    for (auto altère : {+[](engine::Règle& r) { r.compteurs.inconnues = plus_petit; },
                        +[](engine::Règle& r) { r.compteurs.inconnues_dm = 1000; },
                        +[](engine::Règle& r) { r.total = -7; }}) {
        engine::BaseContents base = compiled(source);
        altère(base.règles.front());
        EXPECT_THROW(engine::decode_base(engine::encode_base(base), "test.kv"), RuntimeError);
    }
}

} // namespace
} // namespace kavel::testing
