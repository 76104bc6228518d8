#include "scenario.h"

#include <cstdlib>

#include "text.h"

namespace standin {

const Scenario& scenario() {
  // Variables changed after the first call have no effect.
  static const Scenario read = [] {
    Scenario s;
    s.version = environmentVariable(L"MORVEL_STANDIN_VERSION", "120.0.2210.91");
    s.environmentFails = environmentVariable(L"MORVEL_STANDIN_ENVIRONMENT") == "fail";
    s.controllerFails = environmentVariable(L"MORVEL_STANDIN_CONTROLLER") == "fail";
    // Text that does not begin with a number gives 0, thus no delay.
    s.navigationDelayMs = static_cast<unsigned>(std::strtoul(
        environmentVariable(L"MORVEL_STANDIN_NAVIGATION_DELAY_MS", "200").c_str(), nullptr, 10));
    // Unset counts as success; "0" alone means failure.
    s.navigationSucceeds = environmentVariable(L"MORVEL_STANDIN_NAVIGATION_SUCCESS") != "0";
    s.playPath = environmentVariable(L"MORVEL_STANDIN_PLAY");
    s.playWhileLoading = environmentVariable(L"MORVEL_STANDIN_PLAY_AT") == "navigate";
    return s;
  }();
  return read;
}

}  // namespace standin
