#pragma once

#include <string_view>

namespace kavel::os {

/// Plays WAV files. A missing file, or a machine without sound, is silent and no error.
class Sound {
public:
    virtual ~Sound() = default;

    /// Returns at once, cutting off what was playing.
    virtual void play(std::string_view path) = 0;
    virtual void play_to_end(std::string_view path) = 0;
};

} // namespace kavel::os
