#pragma once

#include <functional>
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
    void ferme(os::WindowId w)
    {
        m_classes.erase(w);
        infos.erase(w);
        if (devant == w)
            devant = os::WindowId::none;
    }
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
    std::vector<os::WindowId> descendants(os::WindowId w) override
    {
        std::vector<os::WindowId> out;
        for (auto& [id, info] : enfants)
            if (info.parent == w)
                out.push_back(id);
        return out;
    }
    os::WindowId find_by_class(std::string_view classe) override
    {
        for (auto& [id, c] : m_classes)
            if (c == classe)
                return id;
        return os::WindowId::none;
    }
    os::WindowId foreground() override { return devant; }
    bool exists(os::WindowId w) override
    {
        return m_classes.contains(w) || infos.contains(w) || enfants.contains(w);
    }
    std::optional<os::WindowInfo> describe(os::WindowId w) override
    {
        if (auto found = infos.find(w); found != infos.end())
            return found->second;
        if (auto found = enfants.find(w); found != enfants.end())
            return found->second;
        return std::nullopt;
    }
    bool minimise(os::WindowId w) override
    {
        rapetissées.push_back(w);
        return exists(w);
    }
    bool restore(os::WindowId w) override { return exists(w); }
    bool activate(os::WindowId w) override
    {
        activées.push_back(w);
        return true;
    }
    bool raise(os::WindowId) override { return false; }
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
    /// Every byte is 7 pixels wide.
    std::optional<int> text_width(os::WindowId w, std::string_view texte) override
    {
        if (!exists(w))
            return std::nullopt;
        return 7 * static_cast<int>(texte.size());
    }
    bool post(os::WindowId w, os::Message m) override
    {
        if (auto r = refus.find(w); r != refus.end() && r->second > 0 && exists(w)) {
            --r->second;
            return false;
        }
        return reçoit(w, m, true);
    }
    bool send(os::WindowId w, os::Message m) override { return !muet && reçoit(w, m, false); }

    /// The phrases handed to the synthesizer, in order.
    std::vector<std::string> dits() const
    {
        std::vector<std::string> out;
        for (const Reçu& r : reçus)
            if (r.fenêtre == synthèse && r.message.wparam == 999)
                out.push_back(r.texte_transit);
        return out;
    }

    /// Sends time out, as with a program that hangs.
    bool muet = false;
    /// How many posts a window turns away before it takes one, as a program with higher rights does.
    std::map<os::WindowId, int> refus;
    std::vector<Reçu> reçus;
    std::map<os::WindowId, std::string> textes;
    int repeints = 0;
    /// Other programs' top-level windows, and the children of all of them.
    std::map<os::WindowId, os::WindowInfo> infos, enfants;
    os::WindowId devant = os::WindowId::none;
    std::vector<os::WindowId> rapetissées;
    /// What the other program does with a message, once it is received.
    std::function<void(os::WindowId, os::Message)> réaction;
    std::vector<os::WindowId> activées;
    os::WindowId synthèse{}, transit{}, message{};

private:
    bool reçoit(os::WindowId w, os::Message m, bool posté)
    {
        if (!exists(w))
            return false;
        reçus.push_back({w, m, textes[transit], posté});
        if (réaction)
            réaction(w, m);
        return true;
    }

    std::map<os::WindowId, std::string> m_classes;
    std::uintptr_t m_dernier = 0x100;
};

} // namespace kavel::voiceshell
