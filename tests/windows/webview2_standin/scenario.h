// What the stand-in is told to be, from the environment (Wine passes the
// Linux environment on):
//   MORVEL_STANDIN_VERSION            the runtime version reported, default "120.0.2210.91";
//                                     "none": no runtime (ERROR_FILE_NOT_FOUND, no string),
//                                     "null": success without a string (older loaders do so),
//                                     "error": the query fails with E_FAIL
//   MORVEL_STANDIN_ENVIRONMENT=fail   the environment's creation completes with E_FAIL
//   MORVEL_STANDIN_CONTROLLER=fail    the controller's creation completes with E_FAIL
//   MORVEL_STANDIN_NAVIGATION_DELAY_MS  Navigate to NavigationCompleted, default 200
//   MORVEL_STANDIN_NAVIGATION_SUCCESS=0 navigations complete as failed
//   MORVEL_STANDIN_LOG                the log (log.h)
//   MORVEL_STANDIN_PLAY               the page's actions (play.h)
//   MORVEL_STANDIN_PLAY_AT=navigate   plays from the first Navigate on, while the page
//                                     loads, instead of from its first NavigationCompleted
#pragma once

#include <string>

namespace standin {

struct Scenario {
  std::string version;
  bool environmentFails = false;
  bool controllerFails = false;
  unsigned navigationDelayMs = 200;
  bool navigationSucceeds = true;
  std::string playPath;
  bool playWhileLoading = false;
};

const Scenario& scenario();

}  // namespace standin
