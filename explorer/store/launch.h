#pragma once

#include "explorer/store/store.h"

namespace kavel::store {

/// Opens the item through the shell, or tells the user that it no longer exists.
/// Does nothing if `id` names no item.
void lancer(const Store& store, ÉlémentId id);

} // namespace kavel::store
