/*
 * Puts up the synthesizer window with three hidden child windows, and carries phrases both ways
 * between the shell and the user. Each window's messages enter through procédure, which finds the
 * object and hands them to reçoit. A dis message brings a phrase in, which dit logs, shows and
 * speaks; a typed phrase goes out through entend, which respells it and sends it to the KavelBulle
 * window. COM must be initialised on the thread before the constructor runs and stay so until the
 * destructor has released the voice.
 */
#include "companions/kvparole/speech_side.h"

#include <sapi.h>

#include <algorithm>

#include "companions/kvparole/vocabulary.h"
#include "platform/win32/wide.h"

namespace kavel::kvparole {

namespace {

// Clear of IDOK (1) and IDCANCEL (2), which IsDialogMessageW in the message loop sends for Enter
// and Escape.
constexpr int id_historique = 10, id_saisie = 11, id_dire = 12;
constexpr std::size_t lignes_montrées = 12;
constexpr int largeur = 380, hauteur = 280, marge = 16;
constexpr const char* personne_à_l_écoute =
    "(Kavel n'est pas ouverte : ouvrez-la par un bouton «\u00a0Kavel\u00a0» de l'agenda.)";

// The order is tied to the constructor, which registers and creates the windows by these indices;
// i must be 0 to 3.
const wchar_t* classe(int i)
{
    static const wchar_t* classes[] = {L"KavelSynthese", L"KavelTransit", L"KavelMessage", L"KavelReco"};
    return classes[i];
}

/// A French voice when the system has one; otherwise its default voice.
void voix_française(ISpVoice* voix)
{
    ISpObjectTokenCategory* catégorie = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&catégorie))))
        return;
    IEnumSpObjectTokens* voix_trouvées = nullptr;
    if (SUCCEEDED(catégorie->SetId(SPCAT_VOICES, FALSE)) &&
        SUCCEEDED(catégorie->EnumTokens(L"Language=40C", nullptr, &voix_trouvées)) && voix_trouvées) {
        ISpObjectToken* jeton = nullptr;
        // Next answers S_FALSE when no voice matches, which SUCCEEDED would let through, so S_OK
        // is asked for by name. Any failure here leaves the voice as it was.
        if (voix_trouvées->Next(1, &jeton, nullptr) == S_OK && jeton) {
            voix->SetVoice(jeton);
            jeton->Release();
        }
        voix_trouvées->Release();
    }
    catégorie->Release();
}

} // namespace

CôtéParole::CôtéParole(HINSTANCE instance, os::Files& fichiers) : m_fichiers(fichiers)
{
    for (int i = 0; i < 4; ++i) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = procédure;
        wc.hInstance = instance;
        wc.lpszClassName = classe(i);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&wc);
    }
    // At the right of the screen, clear of the agenda and of the assistant's bubble, which open on the left.
    RECT bureau{0, 0, 1024, 768};
    // If the call fails, the 1024 by 768 set above stands, and x is 1024 - 380 - 16 = 628. On an
    // area too narrow for the window, x is its left edge.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &bureau, 0);
    const int x = std::max(static_cast<int>(bureau.left), static_cast<int>(bureau.right) - largeur - marge);
    m_synthèse = CreateWindowExW(0, classe(0), L"Kavel parole",
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x,
                                 bureau.top + 100, largeur, hauteur, nullptr, nullptr, instance, this);
    m_transit = CreateWindowExW(0, classe(1), L"", WS_CHILD, 0, 0, 0, 0, m_synthèse, nullptr, instance, this);
    m_message = CreateWindowExW(0, classe(2), L"", WS_CHILD, 0, 0, 0, 0, m_synthèse, nullptr, instance, this);
    m_reco = CreateWindowExW(0, classe(3), L"", WS_CHILD, 0, 0, 0, 0, m_synthèse, nullptr, instance, this);
    m_historique = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 8, 8,
        348, 200, m_synthèse, reinterpret_cast<HMENU>(id_historique), instance, nullptr);
    m_saisie = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 8, 216,
                               270, 24, m_synthèse, reinterpret_cast<HMENU>(id_saisie), instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Dire", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 284, 216, 72, 24,
                    m_synthèse, reinterpret_cast<HMENU>(id_dire), instance, nullptr);
    ShowWindow(m_synthèse, SW_SHOWNOACTIVATE);

    if (SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                   reinterpret_cast<void**>(&m_voix))))
        voix_française(m_voix);
    else
        m_voix = nullptr; // No speech on this system: the phrases are shown only.

    journal("prêt");
}

CôtéParole::~CôtéParole()
{
    if (m_voix)
        m_voix->Release();
}

LRESULT CALLBACK CôtéParole::procédure(HWND w, UINT message, WPARAM wparam, LPARAM lparam)
{
    // The constructor passes this as the last argument of CreateWindowExW, and it is stored here
    // for the messages that follow. Messages that come before it, such as WM_GETMINMAXINFO, find
    // no pointer and get the default treatment.
    if (message == WM_NCCREATE) {
        auto* côté = static_cast<CôtéParole*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(côté));
    }
    auto* côté = reinterpret_cast<CôtéParole*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (!côté)
        return DefWindowProcW(w, message, wparam, lparam);
    // An exception must not unwind through the system code that called this procedure.
    try {
        return côté->reçoit(w, message, wparam, lparam);
    } catch (const std::exception&) {
        return 0;
    }
}

LRESULT CôtéParole::reçoit(HWND w, UINT message, WPARAM wparam, LPARAM lparam)
{
    // While the first CreateWindowExW is still running, m_synthèse is null although its window
    // already receives messages. The second test sends those creation messages down this branch.
    if (w == m_synthèse || (m_synthèse == nullptr && message != WM_USER)) {
        switch (message) {
        case dis:
            if (wparam != 999)
                break;
            {
                // The handle comes as its low 32 bits.
                HWND transit =
                    reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(lparam)));
                // Holds 4095 characters and the closing zero; a longer text is cut there.
                wchar_t texte[4096] = {};
                GetWindowTextW(transit, texte, 4096);
                dit(win32::narrow(texte));
            }
            return 0;
        case arrête:
            // Speaking nothing with the purge flag drops the phrase being spoken and those still
            // queued.
            if (m_voix)
                m_voix->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
            journal("arrête " + std::to_string(lparam));
            return 0;
        case pause:
            if (m_voix)
                m_voix->Pause();
            journal("pause");
            return 0;
        case reprise:
            if (m_voix)
                m_voix->Resume();
            journal("reprise");
            return 0;
        case autre_phrase: journal("autre phrase"); return 0;
        case WM_COMMAND:
            // Entrée in the field comes as IDOK.
            if (LOWORD(wparam) == id_dire || LOWORD(wparam) == IDOK)
                entend();
            return 0;
        case WM_CLOSE: DestroyWindow(w); return 0;
        // Ends the message loop in wWinMain, which returns this 0 as the exit code.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
        }
        return DefWindowProcW(w, message, wparam, lparam);
    }
    // WM_USER is the same number as dis: only the window and wparam tell a notice to the transit
    // window, or the reset of the recognizer below, from a phrase to speak.
    if (message == WM_USER && w == m_transit && wparam == 888) {
        journal("avis " + std::to_string(lparam));
        return 0;
    }
    if (message == WM_USER && w == m_reco && wparam == 89) {
        journal("réinit reco");
        return 0;
    }
    if (message == WM_PAINT && w == m_message) {
        // Nothing is drawn, but the area must be marked as painted, or Windows would keep sending
        // WM_PAINT.
        ValidateRect(w, nullptr);
        journal("repeint");
        return 0;
    }
    return DefWindowProcW(w, message, wparam, lparam);
}

void CôtéParole::dit(const std::string& phrase)
{
    // The phrase is logged and shown before it is spoken, so it can be read even without a voice.
    // Speaking is asynchronous, which lets arrête and pause be handled while the voice is still
    // talking.
    journal("dis " + phrase);
    montre(phrase);
    if (m_voix)
        m_voix->Speak(win32::widen(phrase).c_str(), SPF_ASYNC, nullptr);
}

void CôtéParole::entend()
{
    wchar_t texte[1100] = {};
    GetWindowTextW(m_saisie, texte, 1100);
    std::optional<std::string> tapée = win32::narrow_exactly(texte);
    // A text refused here stays in the field for the user to correct. The limit counts the bytes
    // of the narrowed text, not the characters typed.
    if (!tapée || tapée->empty() || tapée->size() > 1024)
        return;
    // Read again for each phrase: the user may have filed or renamed something since.
    std::string phrase = VocabulaireReconnu::lu(m_fichiers).orthographe(*tapée);
    if (phrase.empty())
        return;
    journal("entend " + phrase);
    montre("> " + phrase);
    SetWindowTextW(m_saisie, L"");
    HWND bulle = FindWindowW(L"KavelBulle", nullptr);
    if (!bulle) {
        montre(personne_à_l_écoute);
        return;
    }
    // The size leaves out the closing zero, so the receiver has to go by the count. The message is
    // sent, not posted, because phrase lives only until this function returns. The wait lasts two
    // seconds at most, and messages sent from other threads can be handled meanwhile, so dit may
    // run inside this call.
    COPYDATASTRUCT données{marque_phrase, static_cast<DWORD>(phrase.size()), phrase.data()};
    DWORD_PTR résultat = 0;
    SendMessageTimeoutW(bulle, WM_COPYDATA, reinterpret_cast<WPARAM>(m_synthèse),
                        reinterpret_cast<LPARAM>(&données), SMTO_ABORTIFHUNG, 2000, &résultat);
}

void CôtéParole::montre(std::string ligne)
{
    m_dernières.push_back(std::move(ligne));
    // The thirteenth line pushes out the oldest; the edit control is then refilled whole.
    while (m_dernières.size() > lignes_montrées)
        m_dernières.pop_front();
    std::string tout;
    for (const std::string& l : m_dernières)
        tout += l + "\r\n";
    SetWindowTextW(m_historique, win32::widen(tout).c_str());
}

void CôtéParole::journal(const std::string& ligne)
{
    // dit logs before it speaks and the constructor logs outside the catch in procédure, so a
    // failed write must not leave this function.
    try {
        m_fichiers.append("kvparole.log", ligne + "\r\n");
    } catch (const std::exception&) {
        // Without its log the speech side still speaks.
    }
}

} // namespace kavel::kvparole
