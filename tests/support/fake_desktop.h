#pragma once

#include "platform/os/desktop.h"

#include <functional>
#include <map>
#include <vector>

namespace kavel::testing {

struct FakeWindow {
    os::WindowInfo info;
    bool is_child = false;
    bool minimised = false;
    bool raised = false;
    int repaints = 0;
    std::vector<os::Message> received = {}; ///< Sent and posted alike.
    /// Plays the window's program. It may add and destroy windows, this one too.
    std::function<void(os::Message)> on_message = {};
};

class FakeDesktop : public os::Desktop {
public:
    /// A top-level window, owned by `info.parent`; if visible it takes the foreground.
    os::WindowId add_window(os::WindowInfo info);
    os::WindowId add_child(os::WindowId parent, std::string text,
                           os::WindowKind kind = os::WindowKind::control);
    /// With its children and the windows that it owns. The foreground goes to its owner.
    void destroy(os::WindowId window);
    FakeWindow& operator[](os::WindowId window) { return m_windows.at(window); }

    /// A posted message is recorded at once, but `on_message` only hears of it here.
    void deliver_posted();

    std::vector<os::WindowId> top_level_windows() override;
    std::vector<os::WindowId> descendants(os::WindowId window) override;
    os::WindowId find_by_class(std::string_view class_name) override;
    os::WindowId foreground() override { return m_foreground; }
    bool exists(os::WindowId window) override { return m_windows.contains(window); }
    std::optional<os::WindowInfo> describe(os::WindowId window) override;
    bool minimise(os::WindowId window) override;
    bool restore(os::WindowId window) override;
    bool activate(os::WindowId window) override;
    bool raise(os::WindowId window) override;
    bool repaint(os::WindowId window) override;
    bool set_text(os::WindowId window, std::string_view text) override;
    /// Every byte is 7 pixels wide.
    std::optional<int> text_width(os::WindowId window, std::string_view text) override;
    bool post(os::WindowId window, os::Message message) override;
    bool send(os::WindowId window, os::Message message) override;

private:
    os::WindowId add(FakeWindow window);
    bool change(os::WindowId window, const std::function<void(FakeWindow&)>& how);
    void deliver(os::WindowId window, os::Message message);

    std::map<os::WindowId, FakeWindow> m_windows;
    std::vector<os::WindowId> m_front_to_back; ///< The top-level windows.
    std::vector<std::pair<os::WindowId, os::Message>> m_posted;
    os::WindowId m_foreground = os::WindowId::none;
    std::uintptr_t m_last_id = 100;
};

} // namespace kavel::testing
