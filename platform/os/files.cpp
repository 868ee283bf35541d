#include "platform/os/files.h"

#include "platform/text/runtime_error.h"

#include <string>

namespace kavel::os {
namespace {

std::string_view error_words(FileError error)
{
    switch (error) {
    case FileError::file_not_found: return "Fichier introuvable";
    case FileError::folder_not_found: return "Dossier introuvable";
    case FileError::access_denied: return "Accès refusé";
    case FileError::not_ready: return "Le lecteur n'est pas prêt";
    case FileError::sharing_violation: return "Fichier utilisé par un autre programme";
    case FileError::disk_full: return "Disque plein";
    }
    return "Erreur de fichier";
}

} // namespace

void throw_file_error(FileError error, std::string_view path)
{
    throw RuntimeError(error_code(error), std::string(error_words(error)) + " : " + std::string(path));
}

bool Files::is_file(std::string_view path)
{
    auto entry = examine(path);
    return entry && !entry->is_folder;
}

bool Files::is_folder(std::string_view path)
{
    auto entry = examine(path);
    return entry && entry->is_folder;
}

std::string Files::read_text(std::string_view path)
{
    std::string text = read(path);
    std::erase(text, '\r');
    return text;
}

std::vector<std::string> Files::read_lines(std::string_view path)
{
    std::string text = read_text(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void Files::save_text(std::string_view path, std::string_view text)
{
    save(path, with_crlf(text));
}

std::string with_crlf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace kavel::os
