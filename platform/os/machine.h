#pragma once

#include "platform/os/clock.h"
#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/processes.h"
#include "platform/os/shell.h"
#include "platform/os/sound.h"

namespace kavel::os {

/// All the services of the system, for the parts of a program that need most of them. Cheap to copy.
struct Machine {
    Files& files;
    Shell& shell;
    Processes& processes;
    Desktop& desktop;
    Clock& clock;
    Sound& sound;
};

} // namespace kavel::os
