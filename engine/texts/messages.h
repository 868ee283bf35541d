#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kavel::engine {

struct Consultation;

/// `faits_messages`: the numbered texts of the ".trd" files.
class Messages {
public:
    /// Adds the facts of one file; a number already defined keeps its text. Throws RuntimeError on a bad
    /// line.
    void consult(std::string_view contents, const std::string& file_name);
    void clear() { textes_.clear(); }

    /// Null when no file defines the number.
    const std::string* find(int numéro) const;

private:
    std::unordered_map<int, std::string> textes_;
};

/// The text of a message. A missing one is reported in a note box, each time, and the call fails.
std::optional<std::string> le_wxy(Consultation& c, int numéro);

} // namespace kavel::engine
