/*
 * Throws from window handlers and checks what reaches the fixture's error list, which the
 * application fills in place of showing a message. A RuntimeError keeps its code, text, file and
 * line, while other exceptions arrive as error_unknown. After a failure the window must still
 * exist, take further events and finish its painting, and the after_each_event hook must still
 * run. The last test checks the text made from an error, without a window.
 */
#include "platform/text/runtime_error.h"
#include "ui_fixture.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kavel::ui::testing {
namespace {

using ProgramErrorTest = UiTest;

TEST_F(ProgramErrorTest, ARuntimeErrorInAHandlerIsReportedOnceAndTheProgramGoesOn)
{
    int line = 0;
    int handled = 0;
    Window window = make_window([&](Window, const Event& event) {
        const auto* user = std::get_if<UserEvent>(&event);
        if (!user)
            return false;
        ++handled;
        if (user->code == 1) {
            // This has to stay directly above the throw: it stores the number of the next line,
            // which the report is compared with.
            line = __LINE__ + 1;
            throw RuntimeError(1401, "Fichier de faits mal formé");
        }
        return true;
    });

    EXPECT_TRUE(window.send({1, 0})) << "an event whose handling failed is not handled again by the default";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 1401);
    EXPECT_EQ(errors[0].message, "Fichier de faits mal formé");
    EXPECT_EQ(errors[0].file, "tests/platform/win32/ui/program_error_test.cpp") << "from the top of the tree";
    EXPECT_EQ(errors[0].line, static_cast<unsigned>(line));

    EXPECT_TRUE(window.send({2, 0}));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(window.exists());
}

TEST_F(ProgramErrorTest, AnyOtherExceptionIsStoppedAtTheWindowToo)
{
    Window window = make_window([&](Window, const Event& event) -> bool {
        if (const auto* user = std::get_if<UserEvent>(&event)) {
            if (user->code == 1)
                throw std::out_of_range("index");
            // An int carries no text, so only the code of this second report is checked.
            throw 42;
        }
        return false;
    });
    window.send({1, 0});
    window.send({2, 0});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, error_unknown);
    EXPECT_EQ(errors[0].message, "index");
    EXPECT_TRUE(errors[0].file.empty());
    EXPECT_EQ(errors[1].code, error_unknown);
}

TEST_F(ProgramErrorTest, AFailedPaintingStillEndsThePainting)
{
    Window window = make_window([&](Window, const Event& event) -> bool {
        if (std::holds_alternative<Paint>(event))
            throw RuntimeError(7002, "Impossible de lire l'image agenda");
        return false;
    });
    window.invalidate();
    window.update_now();
    // Without a rectangle to fill, GetUpdateRect just tells whether part of the window still
    // awaits painting. False means the update region was cleared although the handler threw.
    EXPECT_FALSE(GetUpdateRect(window.handle(), nullptr, FALSE)) << "else the window would paint forever";
    EXPECT_GE(errors.size(), 1u);
}

TEST_F(ProgramErrorTest, WhatTheProgramGatheredIsFlushedAfterEachEventEvenAFailedOne)
{
    std::vector<std::string> trace;
    std::string pending;
    // The hook also runs after events that gather nothing, such as those of creation, so an empty
    // text is skipped. The exchange empties pending, so one text cannot be recorded twice.
    app.after_each_event([&] {
        if (!pending.empty())
            trace.push_back(std::exchange(pending, {}));
    });
    Window window = make_window([&](Window, const Event& event) {
        const auto* user = std::get_if<UserEvent>(&event);
        if (!user)
            return false;
        pending = "événement " + std::to_string(user->code);
        // The text is gathered before the throw, so it reaches the trace only if the hook also
        // runs after a failed event.
        if (user->code == 2)
            throw RuntimeError(7002, "folvarin.ini absent");
        return true;
    });
    window.send({1, 0});
    window.send({2, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"événement 1", "événement 2"}));
}

TEST(ProgramErrorText, SaysInFrenchWhatFailedAndWhere)
{
    EXPECT_EQ(program_error_text({1401, "Fichier de faits mal formé", "explorer/ui/task_window.cpp", 57}),
              "PROGRAM ERROR.\n\nErreur 1401 : Fichier de faits mal formé\n"
              "Dans le fichier explorer/ui/task_window.cpp, ligne 57");
    // An empty message and an empty file drop their parts, leaving neither a colon nor a line
    // number.
    EXPECT_EQ(program_error_text({2, "", "", 0}), "PROGRAM ERROR.\n\nErreur 2");
}

} // namespace
} // namespace kavel::ui::testing
