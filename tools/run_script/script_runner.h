#pragma once

#include <filesystem>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "tools/run_script/script.h"

namespace run_script {

// Puts every event of the script on the host's timeline, each at its time. Screenshots named by
// a relative path are written under `output_directory`.
void Schedule(const std::vector<ScriptEvent>& script, hosts::headless::HeadlessHost& host,
              const std::filesystem::path& output_directory);

// Runs the game on `pc` from its start, with its pictures read from `game_directory`, until it
// ends or the script runs out while it waits for input.
hosts::headless::RunResult RunGame(hosts::headless::HeadlessMachine& pc,
                                   const std::filesystem::path& game_directory);

}  // namespace run_script
