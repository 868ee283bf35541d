#pragma once

// The speech side's windows, found by the shell by their classes: the synthesizer, its transit window,
// the message window and the recognizer. The synthesizer's own window is the one the user sees.

#include <windows.h>

#include <deque>
#include <string>

#include "platform/os/files.h"

struct ISpVoice;

namespace kavel::kvparole {

inline constexpr UINT dis = WM_USER, arrête = WM_USER + 4, autre_phrase = WM_USER + 7, pause = WM_USER + 8,
                      reprise = WM_USER + 9;
inline constexpr std::uintptr_t marque_phrase = 0x4B56;

class CôtéParole {
public:
    CôtéParole(HINSTANCE instance, os::Files& fichiers);
    ~CôtéParole();
    CôtéParole(const CôtéParole&) = delete;
    CôtéParole& operator=(const CôtéParole&) = delete;

    HWND fenêtre() const { return m_synthèse; }

private:
    static LRESULT CALLBACK procédure(HWND w, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT reçoit(HWND w, UINT message, WPARAM wparam, LPARAM lparam);
    void journal(const std::string& ligne);
    void montre(std::string ligne);
    void dit(const std::string& phrase);
    void entend();

    os::Files& m_fichiers;
    HWND m_synthèse = nullptr, m_transit = nullptr, m_message = nullptr, m_reco = nullptr;
    HWND m_historique = nullptr, m_saisie = nullptr;
    ISpVoice* m_voix = nullptr;
    std::deque<std::string> m_dernières;
};

} // namespace kavel::kvparole
