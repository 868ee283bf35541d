/*
 * Parses the configuration file folvkavel.cfg from the data directory and checks the limits its
 * tabs must keep. The test exists only in builds that define KAVEL_DATA_DIR.
 */
#include "library/configuration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/facts/fact_text.h"

namespace kavel::library {
namespace {

#ifdef KAVEL_DATA_DIR
TEST(ShippedConfiguration, EveryTabHasFewLeftTabsToldApartByTheirStartAndLowerCaseKeys)
{
    std::ifstream file(KAVEL_DATA_DIR "/folvkavel.cfg", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ConfigBiblio configuration;
    facts::consult_text(configuration, text.str(), "folvkavel.cfg");
    EXPECT_EQ(configuration.rubriques.first()->noms.size(), 5u);
    std::set<std::string> tabs;
    for (const Groupe& groupe : configuration.groupe) {
        EXPECT_TRUE(tabs.insert(groupe.onglet).second) << groupe.onglet;
        EXPECT_LE(groupe.onglets_gauches.size(), 7u) << groupe.onglet;
        std::set<std::string> starts;
        for (const OngletGauche& og : groupe.onglets_gauches) {
            // Compares the first six bytes, so two left tabs of one tab that differ only from the
            // seventh byte on fail here.
            EXPECT_TRUE(starts.insert(og.nom.substr(0, 6)).second) << og.nom;
            EXPECT_FALSE(og.clés.empty()) << og.nom;
            for (const std::string& clé : og.clés) {
                // A lone "." fails too: a key needs at least one byte after its dot.
                EXPECT_TRUE(clé.size() > 1 && clé[0] == '.') << clé;
                for (char c : clé)
                    EXPECT_FALSE(c >= 'A' && c <= 'Z') << clé;
            }
        }
    }
    // Duplicates would vanish in this set, which is why the insert above checks for them.
    EXPECT_EQ(tabs, (std::set<std::string>{"Textes", "Images", "Sons", "Autres", "Internet"}));
}
#endif

} // namespace
} // namespace kavel::library
