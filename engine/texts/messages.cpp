#include "engine/texts/messages.h"

#include "engine/consultation.h"
#include "platform/text/runtime_error.h"

#include <charconv>

namespace kavel::engine {

namespace {

constexpr int code_message_invalide = 6111;

std::string_view sans_blancs(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

/// Reads `wxy(Number,"Text",Integer)`; a backslash escapes the next character of the text.
std::optional<std::pair<int, std::string>> lis_wxy(std::string_view ligne)
{
    ligne = sans_blancs(ligne);
    if (!ligne.starts_with("wxy(") || !ligne.ends_with(')'))
        return std::nullopt;
    ligne = ligne.substr(4, ligne.size() - 5);
    const std::size_t virgule = ligne.find(',');
    if (virgule == std::string_view::npos)
        return std::nullopt;
    const std::string_view nombre = sans_blancs(ligne.substr(0, virgule));
    int numéro = 0;
    if (auto [fin, erreur] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), numéro);
        erreur != std::errc() || fin != nombre.data() + nombre.size())
        return std::nullopt;
    std::string_view reste = sans_blancs(ligne.substr(virgule + 1));
    if (!reste.starts_with('"'))
        return std::nullopt;
    std::string texte;
    std::size_t i = 1;
    for (; i < reste.size() && reste[i] != '"'; ++i) {
        if (reste[i] == '\\' && i + 1 < reste.size())
            ++i;
        texte += reste[i];
    }
    if (i >= reste.size())
        return std::nullopt;
    reste = sans_blancs(reste.substr(i + 1));
    if (!reste.starts_with(','))
        return std::nullopt;
    return std::pair{numéro, std::move(texte)};
}

} // namespace

void Messages::consult(std::string_view contents, const std::string& file_name)
{
    int numéro_de_ligne = 0;
    while (!contents.empty()) {
        const std::size_t fin = contents.find('\n');
        const std::string_view ligne = contents.substr(0, fin);
        contents = fin == std::string_view::npos ? std::string_view() : contents.substr(fin + 1);
        ++numéro_de_ligne;
        if (sans_blancs(ligne).empty())
            continue;
        auto message = lis_wxy(ligne);
        if (!message)
            throw RuntimeError(code_message_invalide, file_name + ":" + std::to_string(numéro_de_ligne) +
                                                          ": ligne de message invalide");
        textes_.try_emplace(message->first, std::move(message->second));
    }
}

const std::string* Messages::find(int numéro) const
{
    auto found = textes_.find(numéro);
    return found == textes_.end() ? nullptr : &found->second;
}

std::optional<std::string> le_wxy(Consultation& c, int numéro)
{
    if (const std::string* texte = c.messages.find(numéro))
        return *texte;
    c.hôte.note("manque un wxy", std::to_string(numéro));
    return std::nullopt;
}

} // namespace kavel::engine
