/*
 * Plays a desktop in memory: a map of windows, the stacking order of the top-level ones, a
 * foreground window and a queue of posted messages. Windows enter through one function that hands
 * out identifiers, and most later changes go through another that reports whether the window still
 * exists. Sent messages reach the window's handler at once, while posted ones wait until the test
 * delivers them. Handlers may create and destroy windows as they run, so delivery looks up each
 * window afresh.
 */
#include "tests/support/fake_desktop.h"

#include <algorithm>
#include <utility>

namespace kavel::testing {

os::WindowId FakeDesktop::add(FakeWindow window)
{
    // The counter starts at 100, so the first window is 104 and the next 108. Numbers are never
    // reused, so the identifier of a destroyed window stays unknown.
    m_last_id += 4; // handles are multiples of four, as on Windows
    auto id = static_cast<os::WindowId>(m_last_id);
    m_windows.emplace(id, std::move(window));
    return id;
}

os::WindowId FakeDesktop::add_window(os::WindowInfo info)
{
    // Read before info is moved from.
    bool visible = info.visible;
    os::WindowId id = add({.info = std::move(info)});
    // A hidden window goes to the front of the stacking order too; only the foreground depends on
    // visibility.
    m_front_to_back.insert(m_front_to_back.begin(), id);
    if (visible)
        m_foreground = id;
    return id;
}

os::WindowId FakeDesktop::add_child(os::WindowId parent, std::string text, os::WindowKind kind)
{
    // Throws std::out_of_range when the parent is unknown. The child takes its process and thread
    // from the parent and does not join the stacking order, which is how it differs from an owned
    // window.
    const os::WindowInfo& owner = m_windows.at(parent).info;
    return add({.info = {.text = std::move(text),
                         .kind = kind,
                         .parent = parent,
                         .process = owner.process,
                         .thread = owner.thread},
                .is_child = true});
}

void FakeDesktop::destroy(os::WindowId window)
{
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return;
    // Read now, because the entry is gone by the time the foreground is passed on.
    os::WindowId owner = found->second.info.parent;
    // Children and owned windows first, whatever their depth.
    std::vector<os::WindowId> doomed{window};
    // The list grows while it is walked, so it is indexed: an iterator would be invalidated by
    // push_back. Each window found is searched for its own children in turn.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        for (const auto& [id, other] : m_windows)
            if (other.info.parent == doomed[i])
                doomed.push_back(id);
    bool had_foreground = false;
    for (os::WindowId id : doomed) {
        had_foreground = had_foreground || id == m_foreground;
        m_windows.erase(id);
        std::erase(m_front_to_back, id);
        // Messages still waiting for the window vanish with it.
        std::erase_if(m_posted, [&](const auto& posted) { return posted.first == id; });
    }
    // Checked after the erasures, so the foreground never goes to a window that no longer exists.
    if (had_foreground)
        m_foreground = m_windows.contains(owner) ? owner : os::WindowId::none;
}

void FakeDesktop::deliver(os::WindowId window, os::Message message)
{
    auto found = m_windows.find(window);
    if (found == m_windows.end() || !found->second.on_message)
        return;
    // The handler may destroy its own window, and with it this function.
    auto handler = found->second.on_message;
    handler(message);
}

void FakeDesktop::deliver_posted()
{
    // Emptying the queue first means that messages posted by a handler wait for the next call. If
    // a handler destroys a window that still has a message in this batch, deliver ignores that
    // message.
    auto posted = std::exchange(m_posted, {});
    for (auto [window, message] : posted)
        deliver(window, message);
}

std::vector<os::WindowId> FakeDesktop::top_level_windows()
{
    // A copy, so a caller can close or activate windows while walking it.
    return m_front_to_back;
}

std::vector<os::WindowId> FakeDesktop::descendants(os::WindowId window)
{
    std::vector<os::WindowId> found;
    auto children_of = [&](os::WindowId parent) {
        std::vector<os::WindowId> children;
        for (const auto& [id, other] : m_windows)
            if (other.is_child && other.info.parent == parent)
                children.push_back(id);
        return children;
    };
    // Depth first, each window before its children.
    std::vector<os::WindowId> pending = children_of(window);
    // The stack is popped from its end, so children go in reversed to come out in order of
    // creation. If 104 has children 108 and 112, and 108 has 116, the result is 108, 116, 112.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        os::WindowId next = pending.back();
        pending.pop_back();
        found.push_back(next);
        auto children = children_of(next);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

os::WindowId FakeDesktop::find_by_class(std::string_view class_name)
{
    // Top-level windows take precedence: a child is found only when no top-level window has the
    // class, even one further back.
    for (os::WindowId id : m_front_to_back)
        if (m_windows.at(id).info.class_name == class_name)
            return id;
    for (os::WindowId top : m_front_to_back)
        for (os::WindowId child : descendants(top))
            if (m_windows.at(child).info.class_name == class_name)
                return child;
    return os::WindowId::none;
}

std::optional<os::WindowInfo> FakeDesktop::describe(os::WindowId window)
{
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return std::nullopt;
    return found->second.info;
}

// Applies the change and returns true, or returns false without calling it when the window is
// unknown.
bool FakeDesktop::change(os::WindowId window, const std::function<void(FakeWindow&)>& how)
{
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return false;
    how(found->second);
    return true;
}

bool FakeDesktop::minimise(os::WindowId window)
{
    return change(window, [](FakeWindow& w) { w.minimised = true; });
}

bool FakeDesktop::restore(os::WindowId window)
{
    return change(window, [](FakeWindow& w) { w.minimised = false; });
}

bool FakeDesktop::activate(os::WindowId window)
{
    if (!m_windows.contains(window))
        return false;
    m_foreground = window;
    // Only a window already in the stacking order moves to its front. A child can become the
    // foreground but must not enter the list of top-level windows.
    if (std::erase(m_front_to_back, window) > 0)
        m_front_to_back.insert(m_front_to_back.begin(), window);
    return true;
}

bool FakeDesktop::raise(os::WindowId window)
{
    // Leaves a flag for tests to read; the stacking order does not change.
    return change(window, [](FakeWindow& w) { w.raised = true; });
}

bool FakeDesktop::repaint(os::WindowId window)
{
    return change(window, [](FakeWindow& w) { ++w.repaints; });
}

bool FakeDesktop::set_text(os::WindowId window, std::string_view text)
{
    return change(window, [&](FakeWindow& w) { w.info.text = text; });
}

std::optional<int> FakeDesktop::text_width(os::WindowId window, std::string_view text)
{
    if (!exists(window))
        return std::nullopt;
    // For example, "OUI" is 21 pixels wide.
    return 7 * static_cast<int>(text.size());
}

bool FakeDesktop::post(os::WindowId window, os::Message message)
{
    if (!change(window, [&](FakeWindow& w) { w.received.push_back(message); }))
        return false;
    m_posted.emplace_back(window, message);
    return true;
}

bool FakeDesktop::send(os::WindowId window, os::Message message)
{
    // Recorded before delivery, since the handler may destroy the window and its record. The
    // result is true even then.
    if (!change(window, [&](FakeWindow& w) { w.received.push_back(message); }))
        return false;
    deliver(window, message);
    return true;
}

} // namespace kavel::testing
