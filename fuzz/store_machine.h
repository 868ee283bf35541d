#pragma once

#include "explorer/store/machine.h"
#include "tests/support/fake_machine.h"
#include "tests/support/quiet_store.h"

namespace kavel::fuzz {

/// The explorer's store in C:\Kavel of fake drives, with no one watching.
struct Bureau {
    store::Machine machine()
    {
        return {fake.files, fake.shell, helpers, fake.clock, fake.sound, observer, "C:\\Kavel"};
    }

    testing::FakeMachine fake;
    testing::NoHelpers helpers;
    testing::QuietObserver observer;
};

} // namespace kavel::fuzz
