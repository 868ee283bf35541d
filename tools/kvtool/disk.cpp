/*
 * Carries out the file and clock interfaces with the standard library. Paths go through chemin
 * first, so callers may use either separator. Some failures are reported as an empty result or
 * dropped, others are thrown, as each method requires.
 */
#include "tools/kvtool/disk.h"

#include "platform/text/runtime_error.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kavel::kvtool {

namespace fs = std::filesystem;

namespace {

// Outside Windows a backslash is an ordinary character in a file name, so "a\b" must become "a/b"
// to mean a file in a folder.
fs::path chemin(std::string_view path)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return fs::path(p);
}

class Sortie : public os::OutputFile {
public:
    // Binary mode keeps line ends as given. Without ajout, an existing file is emptied on opening.
    Sortie(const fs::path& p, bool ajout)
        : out_(p, std::ios::binary | (ajout ? std::ios::app : std::ios::trunc))
    {
    }
    void write(std::string_view bytes) override
    {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::ofstream out_;
};

} // namespace

std::optional<os::Entry> DiskFiles::examine(std::string_view path)
{
    std::error_code erreur;
    const auto état = fs::status(chemin(path), erreur);
    // A missing path and a status error give the same answer, nullopt.
    if (erreur || !fs::exists(état))
        return std::nullopt;
    os::Entry entry;
    entry.is_folder = fs::is_directory(état);
    // Folders keep the default size of the entry.
    if (!entry.is_folder)
        entry.size = fs::file_size(chemin(path), erreur);
    return entry;
}

std::vector<os::Entry> DiskFiles::list(std::string_view folder)
{
    std::vector<os::Entry> entries;
    std::error_code erreur;
    // With the error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(chemin(folder), erreur))
        entries.push_back({.name = e.path().filename().string(), .is_folder = e.is_directory()});
    return entries;
}

std::string DiskFiles::current_folder()
{
    return fs::current_path().string();
}

std::string DiskFiles::read(std::string_view path)
{
    std::ifstream in(chemin(path), std::ios::binary);
    if (!in)
        os::throw_file_error(os::FileError::file_not_found, path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes a neighbouring ".tmp" file and then renames it over the target, so a failed write leaves
// the old content in place.
void DiskFiles::save(std::string_view path, std::string_view bytes)
{
    const fs::path cible = chemin(path);
    const fs::path temporaire = cible.string() + ".tmp";
    {
        std::ofstream out(temporaire, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            os::throw_file_error(os::FileError::access_denied, path);
    }
    // Comes after the inner block, whose end closes the stream; the file is complete by then.
    fs::rename(temporaire, cible);
}

std::unique_ptr<os::OutputFile> DiskFiles::open(std::string_view path, os::OpenMode mode)
{
    return std::make_unique<Sortie>(chemin(path), mode == os::OpenMode::append);
}

void DiskFiles::rename(std::string_view from, std::string_view to)
{
    fs::rename(chemin(from), chemin(to));
}

void DiskFiles::remove(std::string_view path)
{
    std::error_code erreur;
    // The error is ignored, so removing a file that does not exist does nothing.
    fs::remove(chemin(path), erreur);
}

void DiskFiles::set_current_folder(std::string_view folder)
{
    fs::current_path(chemin(folder));
}

os::LocalTime SystemClock::now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}

std::int64_t SystemClock::ticks()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set. Only differences between two
    // values have a meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace kavel::kvtool
