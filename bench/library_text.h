#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The library that the benches load, natively and under Wine: programs, programs of a group, documents and
// web favourites in equal parts, their names in no order.

namespace kavel::bench {

/// The text of a library file of `items` items, each line ended by `end_of_line`.
inline std::string library_text(std::size_t items, std::string_view end_of_line)
{
    std::string text;
    for (std::size_t n = 0; n < items; ++n) {
        const std::string name = "Élément " + std::to_string((n * 2654435761u) % 1'000'003u);
        switch (n % 4) {
        case 0: text += "exed(\"" + name + "\",\"C:\\\\P\\\\" + name + ".EXE\",\"C:\\\\P\")"; break;
        case 1: text += "exe(\"Jeux\",\"" + name + "\",\"C:\\\\J\\\\" + name + ".EXE\",\"\")"; break;
        case 2: text += "docu(\"doc\",\"C:\\\\Documents\\\\" + name + ".doc\",\"\")"; break;
        default: text += "docu_net(\"net\",\"URL\",\"" + name + "\",\"http://" + std::to_string(n) + "\")";
        }
        text += end_of_line;
    }
    return text;
}

} // namespace kavel::bench
