/*
 * Creates real controls under a parent window and checks what they report, draw and hold. The
 * fixture's parent records the notices and drawing requests it receives, and the tests then read
 * those lists. Most input is sent with SendMessageW, which returns after the message is handled,
 * so results can be checked at once. Painting is forced with invalidate() followed by
 * update_now(). Work that is put off until later needs pump_until.
 */
#include "platform/text/case.h"
#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/window_state.h"
#include "ui_fixture.h"

namespace kavel::ui::testing {
namespace {

class ControlsTest : public UiTest {
protected:
    // The window is made in the constructor's body, when both lists are already built, so an event
    // that arrives during creation has somewhere to go. The handler returns true for the events it
    // deals with and false for the rest.
    ControlsTest()
    {
        parent = make_window([this](Window, const Event& event) {
            if (const auto* notice = std::get_if<ControlNotice>(&event))
                notices.push_back(*notice);
            if (const auto* draw = std::get_if<OwnerDraw>(&event)) {
                drawn.push_back({draw->id, draw->area, draw->item});
                return true;
            }
            return std::holds_alternative<ControlNotice>(event);
        });
    }

    // Holds plain values copied from an OwnerDraw, so they can be compared after the painting is
    // over. The painter is not kept.
    struct Drawn {
        int id;
        os::Rect area;
        int item;
    };

    Window parent;
    std::vector<ControlNotice> notices;
    std::vector<Drawn> drawn;
};

TEST_F(ControlsTest, AButtonReportsItsClickToItsParent)
{
    Window button = create_control(
        app, parent, {.kind = ControlKind::button, .id = 10013, .rect = {10, 10, 60, 30}, .text = "OUI"});
    EXPECT_EQ(button.text(), "OUI");
    // BM_CLICK plays a press and a release and returns when both are handled, so the notice has
    // arrived by the next line.
    SendMessageW(button.handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 10013);
    EXPECT_EQ(notices[0].code, notices::clicked);
}

TEST_F(ControlsTest, ASubclassHandlerThatTakesTheReleaseKeepsTheClickFromTheParent)
{
    // The handler captures this by reference, so changing it further down alters the behaviour of
    // the same button.
    bool take_release = true;
    std::vector<MouseButton> releases;
    Window button = create_control(
        app, parent, {.kind = ControlKind::picture_button, .id = 10040, .rect = {10, 10, 30, 31}},
        [&](Window, const Event& event) {
            const auto* up = std::get_if<MouseUp>(&event);
            if (!up)
                return false;
            releases.push_back(up->button);
            return take_release;
        });
    SendMessageW(button.handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(releases, std::vector{MouseButton::left});
    // A button tells its parent of a click when it handles the release. Here the handler took the
    // release, so the parent hears nothing.
    EXPECT_TRUE(notices.empty());

    take_release = false;
    SendMessageW(button.handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 10040);
}

TEST_F(ControlsTest, OwnerDrawnButtonsAndListLinesAreDrawnByTheParent)
{
    Window button = create_control(
        app, parent, {.kind = ControlKind::picture_button, .id = 10044, .rect = {250, 40, 270, 60}});
    Window list = create_control(
        app, parent,
        {.kind = ControlKind::drawn_list, .id = 22222, .rect = {0, 70, 200, 170}, .line_height = 14});
    for (const char* line : {"Jeux", "Travail", "Perso"})
        list_add(list, line);
    // Drops whatever was drawn while the controls were created. The button is then painted before
    // the list, which fixes the order: entry 0 is the button and entries 1 to 3 are the lines.
    drawn.clear();
    button.invalidate();
    button.update_now();
    list.invalidate();
    list.update_now();

    // One button and three lines. Asserted because the checks below index up to entry 3; extra
    // drawing is allowed.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].id, 10044);
    // Rectangles are given by their corners, so 250 to 270 by 40 to 60 is 20 by 20, and the area
    // is in the button's own coordinates.
    EXPECT_EQ(drawn[0].area, (os::Rect{0, 0, 20, 20}));
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(drawn[line + 1].id, 22222);
        EXPECT_EQ(drawn[line + 1].item, line);
        // Lines follow each other at the requested height, with tops at 0, 14 and 28.
        EXPECT_EQ(drawn[line + 1].area.top, 14 * line);
        EXPECT_EQ(drawn[line + 1].area.height(), 14);
    }
}

TEST_F(ControlsTest, AnOwnerDrawnButtonIsDrawnWithItsOwnTools)
{
    // Differs from the white, black and red used below, so the pixel tells which brush painted it.
    const os::Colour list_colour = os::Colour::rgb(255, 240, 200);
    os::Colour inside;
    Window button;
    // Replaces the fixture's parent with one that really paints. The pixel is read while the
    // painter is in use and kept in a local for the check afterwards.
    parent = make_window([&](Window, const Event& event) {
        const auto* draw = std::get_if<OwnerDraw>(&event);
        if (!draw)
            return false;
        draw->painter.fill(draw->area, os::colours::white);
        draw->painter.rectangle(draw->area.shrunk_by(2));
        draw->painter.flood_fill({10, 10}, os::colours::black);
        inside = draw->painter.pixel({10, 10});
        return true;
    });
    // Were the parent's tools used by mistake, the pixel would come out red.
    parent.set_brush(os::colours::red);
    button = create_control(app, parent,
                            {.kind = ControlKind::picture_button, .id = 10062, .rect = {207, 46, 227, 69}});
    button.set_pen(os::colours::black);
    button.set_brush(list_colour);
    button.invalidate();
    button.update_now();
    EXPECT_EQ(inside, list_colour) << "the button's brush, not its parent's";
}

TEST_F(ControlsTest, ListBoxesKeepTheirLinesSelectionAndFirstLineShown)
{
    Window list = create_control(app, parent,
                                 {.kind = ControlKind::list,
                                  .id = 1,
                                  .rect = {0, 0, 200, 60},
                                  .vertical_scroll = true,
                                  .sorted = true});
    for (const char* line : {"Écoles", "Bureau", "Avions", "Zèbre", "Courrier", "Dessins", "Enfants"})
        list_add(list, line);
    ASSERT_EQ(list_count(list), 7);
    EXPECT_EQ(list_line(list, 0), "Avions");
    // An index past the end gives an empty string.
    EXPECT_EQ(list_line(list, 9), "");
    EXPECT_EQ(list_selection(list), std::nullopt);
    list_select(list, 2);
    EXPECT_EQ(list_selection(list), 2);
    list_show_from(list, 3);
    EXPECT_EQ(list_first_shown(list), 3);
    list_clear(list);
    EXPECT_EQ(list_count(list), 0);
}

TEST_F(ControlsTest, LinesAddedInTheOrderOfASortedListAreInItsOrder)
{
    // Chosen so that plain byte order would go wrong: É and Œ have bytes above Z, upper and lower
    // case are mixed, and a hyphen counts for little when Windows compares words.
    const std::vector<std::string> lines = {"école",       "Bureau",     "avions", "Zèbre",
                                            "c:\\a-b.txt", "C:\\AB.TXT", "Écoles", "bureau",
                                            "10",          "9",          "Œuvre"};
    Window sorted = create_control(app, parent, {.kind = ControlKind::list, .id = 1, .sorted = true});
    Window plain = create_control(app, parent, {.kind = ControlKind::list, .id = 2});
    list_add_all(sorted, lines);
    // The plain list does not sort, so its order comes entirely from list_add_sorted. The other
    // list is sorted by the control and serves as the reference.
    list_add_sorted(plain, lines);
    ASSERT_EQ(list_count(plain), static_cast<int>(lines.size()));
    // "Bureau" and "bureau" are equal to the sort and may land either way round, so lines are
    // compared without regard to case.
    for (int i = 0; i < list_count(sorted); ++i)
        EXPECT_TRUE(text::equal_ignoring_case(list_line(plain, i), list_line(sorted, i)))
            << i << ": " << list_line(plain, i) << " against " << list_line(sorted, i);
}

TEST_F(ControlsTest, AFieldOfSeveralLinesWrapsWhereOneLineScrollsSideways)
{
    const std::string long_text = "Un commentaire bien trop long pour tenir sur une seule ligne du champ";
    Window several = create_control(
        app, parent, {.kind = ControlKind::edit, .id = 10036, .rect = {0, 15, 200, 48}, .multiline = true});
    Window one =
        create_control(app, parent, {.kind = ControlKind::edit, .id = 10035, .rect = {0, 0, 200, 16}});
    for (Window field : {several, one})
        field.set_text(long_text);
    // EM_GETLINECOUNT counts lines as wrapped on screen, so text without a line break still gives
    // more than one.
    EXPECT_GT(SendMessageW(several.handle(), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(one.handle(), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(one.text(), long_text) << "a single line takes more than its width";
}

TEST_F(ControlsTest, AFieldSelectsItsWholeTextOnceTheWaitingEventsAreHandled)
{
    Window field = create_control(
        app, parent, {.kind = ControlKind::edit, .id = 11001, .rect = {0, 0, 200, 40}, .multiline = true});
    field.set_text("Ajouter un nom ici");
    select_all_later(field);
    // Different starting values, so the equality below can hold only if the control has filled in
    // both.
    DWORD start = 1, end = 0;
    SendMessageW(field.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, start) << "not yet";
    // The selection is made by a waiting event, so messages have to be pumped before it shows. The
    // end is 18, the length of "Ajouter un nom ici".
    ASSERT_TRUE(pump_until([&] {
        SendMessageW(field.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return end == 18;
    }));
    EXPECT_EQ(start, 0u);
}

TEST_F(ControlsTest, AControlTakesItsParentsFont)
{
    // Set before the label is created, since a control receives its parent's font on creation.
    parent.set_font({.face = "Courier New", .points = 8, .bold = true});
    Window label = create_control(
        app, parent, {.kind = ControlKind::label, .id = 5, .rect = {0, 0, 100, 20}, .text = "Mise à jour"});
    // Compares handles, not looks: the label uses the very font object held in the parent's state,
    // which therefore has to stay alive as long as the label draws with it.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label.handle(), WM_GETFONT, 0, 0)),
              parent.state()->font.get());
    EXPECT_EQ(label.text(), "Mise à jour");
}

} // namespace
} // namespace kavel::ui::testing
