#pragma once

#include <string_view>

#include "explorer/store/store.h"

/// Bringing the open library up to date with the machine. Each of these functions shows the wait cursor,
/// opens the report through the observer and lets events through while it works. However it ends, the
/// index matches the library, the report is complete and the cursor is back; an error is thrown after
/// that. The caller keeps the user from editing or starting another update meanwhile.
namespace kavel::store {

/// The update of the tab "Logiciels", from the shortcuts of the desktop and the start menu.
void maj_des_exécutables(Store& store);

/// The update of any other tab: the browser's favourites for "Internet", otherwise the tab's documents,
/// within a scope that the user is asked for.
void maj_docu(Store& store, std::string_view onglet);

/// The global update: explores the machine again, under the progress dialog, saves the library and
/// hands what was found to the other users.
void maj_globale(Store& store);

/// Shows the report named by `il_faut_signaler_les_suppressions`, once, and deletes its file.
/// Does nothing if none waits.
void signale_rapport_en_attente(Store& store);

} // namespace kavel::store
