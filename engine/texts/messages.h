#pragma once

#include "platform/facts/table.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace kavel::engine {

struct Consultation;

/// One numbered text of the ".trd" files. The flag is kept with the text and means nothing here.
struct Wxy {
    int numéro = 0;
    std::string texte;
    int drapeau = 0;

    static constexpr auto functor = "wxy";
    auto fields() { return std::tie(numéro, texte, drapeau); }
    int key() const { return numéro; }
};

/// Declared with the messages; nothing sets or reads it.
struct ReinitSpé {
    static constexpr auto functor = "reinit_spé";
};

/// `faits_messages`: the numbered texts, in the order of the files that were read.
struct FaitsMessages {
    facts::Table<Wxy> wxy;
    facts::Table<ReinitSpé> reinit_spé;

    auto tables() { return std::tie(wxy, reinit_spé); }
};

class Messages {
public:
    /// Appends the facts of one file, in the fact store's text form. A number already defined keeps its
    /// first text. Throws RuntimeError, naming the file and line, on a line that is no such fact.
    void consult(std::string_view contents, const std::string& file_name);
    void clear()
    {
        faits_.wxy.clear();
        faits_.reinit_spé.clear();
    }

    /// Null when no file defines the number.
    const std::string* find(int numéro) const;

private:
    FaitsMessages faits_;
};

/// The text of a message. A missing one is reported in a note box, each time, and the call fails.
std::optional<std::string> le_wxy(Consultation& c, int numéro);

/// Shows the message's number in a note box titled "write wxy", then writes its text as one line of the
/// engine's output. False when the message is missing or no consultation has been started. Nothing in the
/// consultation calls it.
bool write_wxy(Consultation& c, int numéro);

} // namespace kavel::engine
