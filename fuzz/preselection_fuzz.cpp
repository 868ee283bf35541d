// présélection.ini, filing what a small library holds and looking for the programs it asks for on the disks.
#include "explorer/store/preselection.h"
#include "fuzz/harness.h"
#include "fuzz/store_machine.h"
#include "platform/facts/fact_text.h"

namespace kavel::fuzz {

void run(std::string_view input)
{
    Bureau bureau;
    auto& files = bureau.fake.files;
    files.add_file("C:\\Kavel\\présélection.ini", std::string(input));
    files.add_file("C:\\Jeux\\echecs.exe", "MZ");
    files.add_file("C:\\Moi\\Documents\\lettre.doc", "");
    const store::Machine machine = bureau.machine();

    library::ConfigBiblio configuration;
    facts::consult_text(configuration, "groupe(\"Textes\",[d(\"Lettres\",[\".doc\",\".txt\"])])\n", "cfg");
    library::BiblioCtx faits;
    facts::consult_text(faits,
                        "exed(\"Echecs\",\"C:\\\\Jeux\\\\echecs.exe\",\"C:\\\\Jeux\")\n"
                        "docu(\"doc\",\"C:\\\\Moi\\\\Documents\\\\lettre.doc\",\"\")\n",
                        "ctx");
    store::voir_présélection_ini(machine, configuration, faits, true);
}

} // namespace kavel::fuzz
