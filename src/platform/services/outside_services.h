// Installs the outside services of a run into its world: the services
// settings, the web client, the local ad network, the share sheet and the
// analytics file. The app calls it once; tests install what they need.
#pragma once

#include <filesystem>

#include "platform/services/services_config.h"

namespace brack {

class World;

// `data_dir`: the user's data folder (the analytics file goes there);
// `windowed`: whether the share sheet may use the clipboard.
void install_outside_services(World& world, const ServicesConfig& config, const std::filesystem::path& data_dir,
                              bool windowed);

}  // namespace brack
