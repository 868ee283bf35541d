/*
 * Stands in for files, clock, system shell, processes and recordings with objects that touch
 * nothing real. Some calls simply answer "nothing there", while others note their arguments in
 * public members that a test reads afterwards. The tests steer the results through other public
 * members, such as the clock's ticks or the documents that refuse to print.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/files.h"
#include "platform/os/processes.h"
#include "platform/os/shell.h"
#include "voiceshell/speech.h"

namespace kavel::voiceshell {

/// The parts of the outside world that the dialogue tests do not look at.
class SansFichiers : public os::Files {
public:
    // No path exists here, not even the folder that current_folder names.
    std::optional<os::Entry> examine(std::string_view) override { return std::nullopt; }
    std::vector<os::Entry> list(std::string_view) override { return {}; }
    std::string current_folder() override { return "C:\\kavel"; }
    os::DriveType drive_type(char) override { return os::DriveType::none; }
    std::optional<os::DiskSpace> disk_space(std::string_view) override { return std::nullopt; }
    std::string read(std::string_view) override { return {}; }
    // What is saved is dropped: reading the same path afterwards still gives an empty text.
    void save(std::string_view, std::string_view) override {}
    std::unique_ptr<os::OutputFile> open(std::string_view, os::OpenMode) override { return nullptr; }
    void rename(std::string_view, std::string_view) override {}
    void remove(std::string_view) override {}
    void set_current_folder(std::string_view) override {}
};

// Time stands still unless a test changes `maintenant`; sleeping returns at once and does not move
// the ticks.
class Horloge : public os::Clock {
public:
    os::LocalTime now() override { return {}; }
    std::int64_t ticks() override { return maintenant; }
    std::int64_t maintenant = 0;
    void sleep(int) override {}
};

/// Prints what it is given; documents named in `refusés` fail.
class Coquillage : public os::Shell {
public:
    std::optional<std::string> find_executable(std::string_view document) override
    {
        // The lookup is by the exact text of the path, case included.
        auto found = associations.find(std::string(document));
        return found == associations.end() ? std::nullopt : std::optional(found->second);
    }
    os::ShellResult open(std::string_view item) override
    {
        ouverts.emplace_back(item);
        return os::ShellResult::done;
    }
    os::ShellResult print(std::string_view document) override
    {
        // Noted before the outcome is decided, so a refused document appears in `imprimés` too.
        imprimés.emplace_back(document);
        return refusés.contains(std::string(document)) ? os::ShellResult::failed : os::ShellResult::done;
    }
    std::optional<std::string> choose_file(const os::FileDialog& d) override
    {
        // The starting folder is noted even when no file is chosen.
        dialogues.push_back(d.folder);
        return choisi;
    }
    std::vector<std::string> dialogues;
    // Left empty, it answers as a dialog closed without a choice.
    std::optional<std::string> choisi;
    std::string windows_folder() override { return "C:\\windows"; }

    std::set<std::string> refusés;
    std::map<std::string, std::string> associations;
    std::vector<std::string> imprimés, ouverts;
};

/// Starts nothing, but notes what it was asked to run.
class SansProcessus : public os::Processes {
public:
    // Unlike the two run functions below, this one leaves no trace of what was asked.
    std::optional<os::Started> start(const os::Command&) override { return std::nullopt; }
    std::vector<os::AppId> take_ended() override { return {}; }
    void ask_to_close(os::AppId) override {}
    bool run(const os::Command& commande) override
    {
        // The command is kept for the test, but the caller is told that it did not run.
        lancés.push_back(commande);
        return false;
    }
    bool run_in_interpreter(std::string_view ligne) override
    {
        interprétés.emplace_back(ligne);
        return false;
    }

    std::vector<os::Command> lancés;
    std::vector<std::string> interprétés;
};

// With no recording ever reported as present, playing one has no effect.
class SansSon : public Enregistrements {
public:
    bool existe(std::string_view) override { return false; }
    void joue(std::string_view) override {}
};

} // namespace kavel::voiceshell
