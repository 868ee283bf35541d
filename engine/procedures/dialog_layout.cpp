#include "engine/procedures/dialog_layout.h"

#include <algorithm>

namespace kavel::engine {

DispositionDuDialogue disposition_du_dialogue(const DialogueProcédure& d)
{
    namespace id = identifiants_du_dialogue;
    const int p = static_cast<int>(d.informations.size());
    const int m = static_cast<int>(d.champs.size());
    const int ys = 5 + 13 * p;
    const auto haut_du_libellé = [ys](int i) { return ys + 14 * i - 7; };
    // The input rows are 14 units apart: from sixteen rows on, the buttons go below the last one.
    const int yb = std::max(ys + 13 * m + 16, haut_du_libellé(m) + 8);

    DispositionDuDialogue disposition{.cadre = {5, 15, 350, yb + 35}};
    auto& éléments = disposition.éléments;
    for (int k = 0; k < p; ++k) {
        const InformationDuDialogue& information = d.informations[static_cast<std::size_t>(k)];
        const int y = 5 + 13 * k;
        éléments.push_back({.genre = GenreÉlément::libellé,
                            .rectangle = {5, y, 190, y + 8},
                            .texte = information.libellé,
                            .retour_à_la_ligne = false});
        éléments.push_back({.genre = GenreÉlément::valeur,
                            .rectangle = {193, y - 2, 193 + information.largeur, y + 8},
                            .texte = information.valeur});
    }
    éléments.push_back({.genre = GenreÉlément::séparateur, .rectangle = {0, ys, 395, ys + 1}});
    éléments.push_back({.genre = GenreÉlément::bouton,
                        .identifiant = id::confirmer,
                        .rectangle = {43, yb, 142, yb + 15},
                        .texte = d.confirmer});
    éléments.push_back({.genre = GenreÉlément::bouton,
                        .identifiant = id::annuler,
                        .rectangle = {192, yb, 291, yb + 15},
                        .texte = d.annuler});
    for (int i = 1; i <= m; ++i) {
        const ChampDuDialogue& champ = d.champs[static_cast<std::size_t>(i - 1)];
        const int t = haut_du_libellé(i);
        éléments.push_back({.genre = GenreÉlément::libellé,
                            .identifiant = id::libellé,
                            .rectangle = {5, t, 186, t + 8},
                            .texte = champ.libellé});
        ÉlémentDuDialogue saisie{.genre = GenreÉlément::liste, .identifiant = id::premier_champ + i - 1};
        const auto n = static_cast<int>(champ.choix.size());
        switch (champ.genre) {
        case GenreQuestion::booléenne:
            saisie.rectangle = {193, t - 2, 231, t + 36};
            saisie.choix = champ.choix;
            break;
        case GenreQuestion::symbolique:
            if (n == 0) {
                saisie.genre = GenreÉlément::saisie;
                saisie.rectangle = {193, t - 2, 343, t + 8};
            } else {
                saisie.rectangle = {193, t - 2, 333, t + 10 + 8 * (n + 1)};
                saisie.choix = champ.choix;
            }
            break;
        case GenreQuestion::réelle:
            saisie.genre = GenreÉlément::saisie;
            saisie.rectangle = {193, t - 2, 242, t + 8};
            break;
        }
        éléments.push_back(std::move(saisie));
    }
    return disposition;
}

} // namespace kavel::engine
