#pragma once

#include "explorer/store/report.h"
#include "platform/win32/ui/application.h"

namespace kavel::explorer::ui {

/// "Modifications enregistrées": what an update's report file holds, the items found above and the
/// selections lost below, each list in alphabetical order, until "OK", Escape or the close box.
/// Returns once the dialog has ended.
void montre_modifications_enregistrées(kavel::ui::Application& app, kavel::ui::Window parent,
                                       const store::Listing& listing);

} // namespace kavel::explorer::ui
