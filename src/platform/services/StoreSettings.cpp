/*
 * Registers the store's web page setting with its default address.
 */
#include "platform/services/StoreSettings.h"

#include "platform/core/Settings.h"

namespace ws {

void StoreSettings::declare(Settings& settings) { settings.declare(kWebPage, kDefaultWebPage); }

}  // namespace ws
