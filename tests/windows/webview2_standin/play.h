// The page, played: the JSON file MORVEL_STANDIN_PLAY names (a Windows path,
// or a Unix one, which Wine sees under Z:) holds an array of actions. They
// run on the web view's thread once the first navigation has completed (or
// from the first Navigate on, see scenario.h), one
// after another, each when the one before has finished. Every result goes
// to the log; a step the shell gets wrong is logged as {"event": "failure"}.
// The log ends with {"event": "playEnded"}.
//
//   {"request": "<uri>", "method": "GET", "headers": {"Name": "value"},
//    "body": "<text>", "context": "document", "timeoutMs": 10000, "label": "<text>"}
//       A resource request. The browser's User-Agent is added unless given;
//       contexts are WebView2's in camel case (all, document, stylesheet,
//       image, script, fetch, websocket, other, ...; default other).
//       WebResourceRequested is raised when a filter matches, and a deferral
//       is waited for. Logged as {"event": "request", "uri", "method",
//       "raised", "requestHeaders": [[name, value]], "label" (when given),
//       "response": null (the
//       request goes on to the network) or {"status", "reason", "headers",
//       "bodyLength", "body" or "bodyBase64"}}.
//   {"call": {"name": "main.App.Greet", "args": ["x"]}, "id": "1",
//    "source": "http://morvel.localhost/", "timeoutMs": 10000, "answer": true, "wait": true}
//       A bridge call as the page's bridge posts it, the string
//       "<id>\n<call JSON>" (id: default the action's index), then waits for
//       the host's "<id>\n<answer>". Logged as {"event": "answer", "id",
//       "answer"}; no answer in time is a failure. With "answer": false the
//       call must go unanswered: {"event": "noAnswer", "id"} after timeoutMs
//       (default then 1000), and an answer is a failure. With "wait": false the
//       play goes on at once and the answer is logged when it comes.
//   {"message": <string or any JSON>, "source": "<uri>"}
//       A web message as it is, posted as a string or as JSON.
//   {"waitForScript": "<text>", "timeoutMs": 10000}
//       Waits until the host executes a script holding the text (each
//       executed script answers one wait). Logged as {"event": "scriptSeen"}.
//   {"processFailed": "browserProcessExited"}   (or renderProcessExited,
//       renderProcessUnresponsive, frameRenderProcessExited, gpuProcessExited,
//       utilityProcessExited, ...): ProcessFailed of that kind.
//   {"key": <virtual key>, "kind": "keyDown", "repeatCount": 1, "wasKeyDown": false,
//    "menuKeyDown": false, "released": false, "scanCode": 0, "extended": false}
//       AcceleratorKeyPressed (kinds keyDown, keyUp, systemKeyDown,
//       systemKeyUp). Logged as {"event": "key", "virtualKey", "handled"}.
//   {"navigation": "<uri>", "userInitiated": true, "frame": false}
//       A navigation the page starts (a link): NavigationStarting, then
//       NavigationCompleted unless cancelled; logged as
//       {"event": "navigationStarting", "uri", "cancelled"}. With "frame": true
//       a frame's: FrameNavigationStarting alone ({"event": "frameNavigationStarting"}).
//   {"newWindow": "<uri>", "userInitiated": true}   NewWindowRequested.
//   {"pause": <ms>}
//   {"mark": "<text>"}   Logged as {"event": "mark", "text"}, for a driver
//       waiting on the log.
#pragma once

#include "com_object.h"
#include "controller.h"

namespace standin {

// Reads the play and starts it; without MORVEL_STANDIN_PLAY nothing is played.
void startPlay(Ref<Controller> controller);

}  // namespace standin
