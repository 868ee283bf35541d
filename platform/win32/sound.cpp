#include "platform/os/sound.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <mmsystem.h>

namespace kavel::win32 {
namespace {

class WindowsSound : public os::Sound {
public:
    // No default sound: a missing file stays silent.
    void play(std::string_view path) override
    {
        PlaySoundW(widen(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }
    void play_to_end(std::string_view path) override
    {
        PlaySoundW(widen(path).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
    }
};

} // namespace

std::unique_ptr<os::Sound> make_sound()
{
    return std::make_unique<WindowsSound>();
}

} // namespace kavel::win32
