#pragma once
// The platform services of a desktop build: the local ad network, the local analytics sink and
// the local games service, configured from the settings and then the command line (`--ads`,
// `--signin`), seeded with the session's seed. Adverts and service screens close by themselves
// headless and under the autopilot, where no player closes them.

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

void AddPlatformServices(engine::Engine& engine, const Options& options);

}  // namespace app
