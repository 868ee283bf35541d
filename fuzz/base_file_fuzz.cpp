// A base file as the disk holds it, opened and consulted with a few answers of each kind. Its last four
// bytes are made the checksum of the others first, so that a change reaches the records behind it; a
// file whose checksum differs is refused before anything else is read, which the tests show.
#include "fuzz/harness.h"
#include "platform/database/database.h"

namespace kavel::fuzz {

void run(std::string_view input)
{
    constexpr std::size_t checksum_size = 4;
    std::string fichier(input);
    if (fichier.size() >= checksum_size) {
        const std::size_t corps = fichier.size() - checksum_size;
        std::uint32_t crc = database::checksum(std::string_view(fichier).substr(0, corps));
        for (std::size_t k = 0; k < checksum_size; ++k, crc >>= 8)
            fichier[corps + k] = static_cast<char>(crc & 0xFF);
    }
    Poste poste;
    poste.démarre(fichier);
    poste.session.transcription(réponses_variées);
}

} // namespace kavel::fuzz
