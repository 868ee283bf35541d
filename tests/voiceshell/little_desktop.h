#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/os/desktop.h"

namespace kavel::voiceshell {

/// Just enough of a desktop for the speech side: windows found by class, their texts, and what they
/// were sent and posted, in one log.
class PetitBureau : public os::Desktop {
public:
    struct Reçu {
        os::WindowId fenêtre;
        os::Message message;
        std::string texte_transit; ///< The transit window's text at that moment.
        bool posté = false;
        bool operator==(const Reçu&) const = default;
    };

    os::WindowId ajoute(std::string classe)
    {
        auto id = static_cast<os::WindowId>(++m_dernier);
        m_classes[id] = std::move(classe);
        return id;
    }
    void ferme(os::WindowId w) { m_classes.erase(w); }
    /// The speech side's windows, as kvparole makes them.
    void côté_parole()
    {
        synthèse = ajoute("KavelSynthese");
        transit = ajoute("KavelTransit");
        message = ajoute("KavelMessage");
    }

    std::vector<os::WindowId> top_level_windows() override
    {
        std::vector<os::WindowId> out;
        for (auto& [id, info] : infos)
            out.push_back(id);
        return out;
    }
    std::vector<os::WindowId> descendants(os::WindowId) override { return {}; }
    os::WindowId find_by_class(std::string_view classe) override
    {
        for (auto& [id, c] : m_classes)
            if (c == classe)
                return id;
        return os::WindowId::none;
    }
    os::WindowId foreground() override { return os::WindowId::none; }
    bool exists(os::WindowId w) override { return m_classes.contains(w); }
    std::optional<os::WindowInfo> describe(os::WindowId w) override
    {
        auto found = infos.find(w);
        return found == infos.end() ? std::nullopt : std::optional(found->second);
    }
    bool minimise(os::WindowId) override { return false; }
    bool restore(os::WindowId) override { return false; }
    bool activate(os::WindowId w) override
    {
        activées.push_back(w);
        return true;
    }
    bool keep_on_top(os::WindowId) override { return false; }
    bool repaint(os::WindowId w) override
    {
        repeints += exists(w);
        return exists(w);
    }
    bool set_text(os::WindowId w, std::string_view texte) override
    {
        if (!exists(w))
            return false;
        textes[w] = std::string(texte);
        return true;
    }
    bool post(os::WindowId w, os::Message m) override { return reçoit(w, m, true); }
    bool send(os::WindowId w, os::Message m) override { return !muet && reçoit(w, m, false); }

    /// Sends time out, as with a program that hangs.
    bool muet = false;
    std::vector<Reçu> reçus;
    std::map<os::WindowId, std::string> textes;
    int repeints = 0;
    /// Other programs' top-level windows.
    std::map<os::WindowId, os::WindowInfo> infos;
    std::vector<os::WindowId> activées;
    os::WindowId synthèse{}, transit{}, message{};

private:
    bool reçoit(os::WindowId w, os::Message m, bool posté)
    {
        if (!exists(w))
            return false;
        reçus.push_back({w, m, textes[transit], posté});
        return true;
    }

    std::map<os::WindowId, std::string> m_classes;
    std::uintptr_t m_dernier = 0x100;
};

} // namespace kavel::voiceshell
