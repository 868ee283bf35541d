#pragma once

// Internal: the window procedures of the library, which turn window messages into typed events.

#include "platform/win32/ui/window_state.h"

#include <windows.h>

namespace kavel::ui {

/// This program's own messages, out of the range that other programs' protocols use.
inline constexpr UINT user_event_message = WM_APP + 0x100;
inline constexpr UINT program_ended_message = WM_APP + 0x101;

LRESULT CALLBACK own_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR state);
INT_PTR CALLBACK dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/// The state of a window that this library made, whatever its kind; null for any other window.
WindowState* state_of(HWND window);

/// Makes a standard control one of ours: a state, and the subclass that reads its events.
WindowState& adopt_control(Application& app, HWND control, Handler handler);

} // namespace kavel::ui
