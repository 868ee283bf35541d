#pragma once

#include <array>
#include <string_view>

#include "platform/os/desktop.h"

namespace kavel::voiceshell {

/// The windows of the speech side that the shell talks to.
enum class Pair { synthèse, transit, message, reco, état_reco };

/// The class by which each of those windows is found.
constexpr std::string_view classe_de(Pair pair)
{
    constexpr std::array<std::string_view, 5> classes = {"KavelSynthese", "KavelTransit", "KavelMessage",
                                                         "KavelReco", "KavelRecoEtat"};
    return classes[static_cast<std::size_t>(pair)];
}

/// Finds the speech side's windows whenever a handle is missing or stale, so that a speech program may
/// come, go and come back while the shell runs.
class Pairs {
public:
    explicit Pairs(os::Desktop& bureau) : m_bureau(bureau) {}

    /// The window, or `none` while that program is not running.
    os::WindowId fenêtre(Pair pair)
    {
        os::WindowId& connue = m_fenêtres[static_cast<std::size_t>(pair)];
        if (connue != os::WindowId::none && m_bureau.exists(connue))
            return connue;
        connue = m_bureau.find_by_class(classe_de(pair));
        return connue;
    }
    bool connue(Pair pair) { return fenêtre(pair) != os::WindowId::none; }

    /// Sends within the desktop's time limit; false when the window is absent or does not answer.
    bool envoie(Pair pair, os::Message message)
    {
        os::WindowId w = fenêtre(pair);
        return w != os::WindowId::none && m_bureau.send(w, message);
    }
    bool poste(Pair pair, os::Message message)
    {
        os::WindowId w = fenêtre(pair);
        return w != os::WindowId::none && m_bureau.post(w, message);
    }
    bool écrit(Pair pair, std::string_view texte)
    {
        os::WindowId w = fenêtre(pair);
        return w != os::WindowId::none && m_bureau.set_text(w, texte);
    }
    bool repeint(Pair pair)
    {
        os::WindowId w = fenêtre(pair);
        return w != os::WindowId::none && m_bureau.repaint(w);
    }

    os::Desktop& bureau() { return m_bureau; }

private:
    os::Desktop& m_bureau;
    std::array<os::WindowId, 5> m_fenêtres{};
};

} // namespace kavel::voiceshell
