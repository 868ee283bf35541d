/*
 * Holds a consultation as a dialogue of lines: it prints a step, reads an answer, gives it to the
 * session and prints the next step. The session works on the real files and clock, but can start
 * no program.
 */
#include "tools/kvtool/consult.h"

#include "platform/text/case.h"
#include "platform/text/runtime_error.h"
#include "tools/kvtool/disk.h"
#include "tools/kvtool/session.h"
#include "tools/kvtool/utf8.h"

#include <istream>
#include <ostream>

namespace kavel::kvtool {

int consult(const std::string& base, std::istream& in, std::ostream& out)
{
    DiskFiles files;
    SystemClock clock;
    NoShell shell;
    NoProcesses processes;
    Session session(files, clock, shell, processes);
    const auto écris = [&](const std::vector<std::string>& lignes) {
        for (const std::string& l : lignes)
            out << en_utf8(l) << "\n";
        // Output may be buffered, and the reader must see the step before answering it.
        out.flush();
    };
    try {
        // "Bases/Demo.kv" gives the path "Bases/Demo" and the name "demo".
        std::string chemin = base.ends_with(".kv") ? base.substr(0, base.size() - 3) : base;
        const std::size_t barre = chemin.find_last_of("/\\");
        const std::string nom = text::lower(barre == std::string::npos ? chemin : chemin.substr(barre + 1));
        session.démarre(".", nom, chemin);
        if (!session.consultation.base) {
            out << en_utf8(base) << ".kv: cannot be opened\n";
            return 1;
        }
        écris(session.étape());
        std::string ligne;
        while (std::getline(in, ligne)) {
            if (!ligne.empty() && ligne.back() == '\r')
                ligne.pop_back();
            // A line that cannot be converted becomes an empty answer.
            const std::string réponse = utf8_vers_1252(ligne).value_or(std::string());
            if (réponse == "#") {
                écris(session.valeurs_connues());
                continue;
            }
            // "<" steps back; any other line is an answer. On refusal the line is echoed and the
            // step is not printed again.
            if (réponse == "<" ? !session.revient() : !session.répond(réponse)) {
                out << "?? " << ligne << "\n";
                continue;
            }
            écris(session.étape());
        }
    } catch (const RuntimeError& error) {
        out << "error: " << en_utf8(error.message()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace kavel::kvtool
