#include "play.h"

#include <shlwapi.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dispatcher.h"
#include "log.h"
#include "scenario.h"
#include "text.h"

namespace standin {
namespace {

using nlohmann::json;

// The source given to calls and messages whose action has no "source".
constexpr const char* kPageOrigin = "http://morvel.localhost/";

// WebView2's enumerators by name, in camel case; each enumeration counts
// from 0 in the order listed.
constexpr const char* kContexts[] = {
    "all",      "document",       "stylesheet",  "image",
    "media",    "font",           "script",      "xmlHttpRequest",
    "fetch",    "textTrack",      "eventSource", "websocket",
    "manifest", "signedExchange", "ping",        "cspViolationReport",
    "other"};
// named() casts the index to the enumerator, so an entry moved or left out here would shift the
// kinds after it.
constexpr const char* kProcessKinds[] = {"browserProcessExited",      "renderProcessExited",
                                         "renderProcessUnresponsive", "frameRenderProcessExited",
                                         "utilityProcessExited",      "sandboxHelperProcessExited",
                                         "gpuProcessExited",          "ppapiPluginProcessExited",
                                         "ppapiBrokerProcessExited",  "unknownProcessExited"};
constexpr const char* kKeyEventKinds[] = {"keyDown", "keyUp", "systemKeyDown", "systemKeyUp"};

// Finds a name, case and all, and casts its index to the enumerator: "fetch" stands at index 8 of
// kContexts and becomes the enumerator with value 8.
template <class Enum, size_t count>
Enum named(const char* const (&names)[count], const std::string& name) {
  for (size_t i = 0; i < count; ++i)
    if (name == names[i]) return static_cast<Enum>(i);
  // Caught in step(), which logs the action as malformed and goes on.
  throw std::invalid_argument("no such name: " + name);
}

// Runs the actions one by one. The object must be owned by a shared_ptr before start() is called,
// because the callbacks take their share through shared_from_this(); once startPlay() has
// returned, those shares keep it alive.
class Play : public std::enable_shared_from_this<Play> {
 public:
  Play(Ref<Controller> controller, json actions)
      : controller_(std::move(controller)), actions_(std::move(actions)) {}

  // Hooks the play into the web view before the first step is scheduled, so that an answer or
  // script brought about by the first action already finds its handler.
  void start() {
    auto self = shared_from_this();
    WebView& view = controller_->webView();
    view.onPosted = [self](const std::string& message) { self->posted(message); };
    view.onScriptExecuted = [self](const std::string& script) { self->executed(script); };
    later([self] { self->step(); });
  }

 private:
  // What the current action waits for; `generation` tells a stale time-out
  // from the current one.
  struct Wait {
    enum Kind { kNothing, kAnswer, kScript } kind = kNothing;
    std::string text;  // the call's id, or the text a script holds
    // False turns the outcome round: an answer is then the failure and the time-out the expected
    // end.
    bool answerExpected = true;
  };

  // Starts the next action, or ends the play when none is left. Raising generation_ and clearing
  // wait_ first keeps the action before from reaching into this one.
  void step() {
    ++generation_;
    wait_ = {};
    if (next_ >= actions_.size()) {
      // The handlers stay hooked in, so a call left pending can still have its answer logged after
      // this.
      record("playEnded");
      return;
    }
    // next_ moves on before the action runs, so a malformed action is passed over and not tried
    // again.
    const size_t index = next_++;
    const json& action = actions_[index];
    try {
      run(action, index);
    } catch (const std::exception& error) {
      recordFailure("an action of the play is malformed",
                    {{"index", index}, {"error", error.what()}});
      // run() threw before it could finish the action, so the play is moved on from here.
      done();
    }
  }

  // Ends the current action. The next step goes through later() and is not called directly, since
  // done() is often reached from inside a callback of the web view.
  void done() {
    auto self = shared_from_this();
    later([self] { self->step(); });
  }

  // Ends the current wait after `ms` unless something ended it before.
  void timeOut(unsigned ms, std::function<void()> onTimeOut) {
    auto self = shared_from_this();
    // The generation is captured by value as it is now. If a wait starts at 4 and its answer
    // raises the counter to 5, the timer finds 4 against 5 or more and returns without logging or
    // stepping.
    later(
        [self, generation = generation_, onTimeOut = std::move(onTimeOut)] {
          if (self->generation_ != generation) return;
          onTimeOut();
          self->done();
        },
        ms);
  }

  // Tells the action's kind by the first known key it holds, in the order tested here: one with
  // both "request" and "message" runs as a request. Each branch must lead to done(), at once or
  // from a callback, or the play stands still.
  void run(const json& action, size_t index) {
    WebView& view = controller_->webView();
    if (action.contains("request")) return request(action);
    if (action.contains("call")) return call(action, index);
    if (action.contains("message")) {
      const json& message = action["message"];
      const std::wstring source = wide(action.value("source", std::string(kPageOrigin)));
      record("messagePosted", {{"message", message}, {"source", utf8(source.c_str())}});
      // A string is posted in two forms, as JSON and as plain text: hi goes out as "hi" with its
      // quotes and as hi. Any other value has no plain form, hence the nullopt.
      if (message.is_string())
        view.postFromPage(source, wide(message.dump()), wide(message.get<std::string>()));
      else
        view.postFromPage(source, wide(message.dump()), std::nullopt);
      return done();
    }
    if (action.contains("waitForScript")) {
      wait_.kind = Wait::kScript;
      wait_.text = action["waitForScript"].get<std::string>();
      // The script may have been executed during an earlier action, so those already collected are
      // searched before a timer is started.
      if (findScript()) return done();
      return timeOut(action.value("timeoutMs", 10000u), [text = wait_.text] {
        recordFailure("no script was executed holding the text", {{"text", text}});
      });
    }
    if (action.contains("processFailed")) {
      const std::string name = action["processFailed"].get<std::string>();
      // The name is looked up before anything is recorded, so an unknown one leaves a failure in
      // the log and no processFailed event.
      const auto kind = named<COREWEBVIEW2_PROCESS_FAILED_KIND>(kProcessKinds, name);
      record("processFailed", {{"kind", name}});
      view.failProcess(kind);
      return done();
    }
    if (action.contains("key")) return key(action);
    if (action.contains("navigation")) {
      const std::wstring uri = wide(action["navigation"].get<std::string>());
      const bool userInitiated = action.value("userInitiated", true);
      if (action.value("frame", false))
        view.navigateFrame(uri, userInitiated);
      else
        view.navigate(uri, userInitiated);
      return done();
    }
    if (action.contains("newWindow")) {
      view.requestNewWindow(wide(action["newWindow"].get<std::string>()),
                            action.value("userInitiated", true));
      return done();
    }
    if (action.contains("pause")) {
      auto self = shared_from_this();
      // The delay runs before done(), which then schedules the next step as for the other actions.
      later([self] { self->done(); }, action["pause"].get<unsigned>());
      return;
    }
    if (action.contains("mark")) {
      record("mark", {{"text", action["mark"]}});
      return done();
    }
    throw std::invalid_argument("unknown action " + action.dump());
  }

  // Sends a resource request through the web view and logs the outcome from the completion
  // callback, which is also where the action ends. An unknown context or a header value that is
  // not a string throws before anything is sent.
  void request(const json& action) {
    const std::string uri = action["request"].get<std::string>();
    const std::string method = action.value("method", "GET");
    const std::string contextName = action.value("context", "other");
    const std::string label = action.value("label", "");
    const auto context = named<COREWEBVIEW2_WEB_RESOURCE_CONTEXT>(kContexts, contextName);
    HeaderList headers;
    // A named copy, because the loop below goes through items() of it and needs it alive
    // throughout.
    const json given = action.value("headers", json::object());
    for (const auto& [name, value] : given.items())
      headers.emplace_back(wide(name), wide(value.get<std::string>()));
    Ref<IStream> content;
    if (action.contains("body")) {
      const std::string body = action["body"].get<std::string>();
      // The stream gets its own copy of the bytes, so body may go out of scope. Without a "body"
      // the content stays null.
      content = Ref<IStream>::adopt(::SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()),
                                                        static_cast<UINT>(body.size())));
    }
    auto self = shared_from_this();
    controller_->webView().request(
        wide(uri), wide(method), std::move(headers), content.get(), context,
        action.value("timeoutMs", 10000u),
        [self, uri, method, contextName, label](bool raised, const Request& sent,
                                                Response* response) {
          // The headers are read from the request as sent, so changes the host made to them while
          // handling it show in the log.
          json fields = {{"uri", uri},
                         {"method", method},
                         {"context", contextName},
                         {"raised", raised},
                         {"requestHeaders", headersJson(sent.headers())},
                         {"response", response == nullptr ? json(nullptr) : response->describe()}};
          if (!label.empty()) fields["label"] = label;
          record("request", std::move(fields));
          self->done();
        });
  }

  // Posts a bridge call and either waits for its answer or leaves it pending. The action at index
  // 3 with no "id" and the call {"name":"f"} posts 3, a newline and {"name":"f"}.
  void call(const json& action, size_t index) {
    const json& id = action.contains("id") ? action["id"] : json(index);
    // An id given as a number is written out as its digits, so 7 and "7" name the same call.
    const std::string idText = id.is_string() ? id.get<std::string>() : id.dump();
    const std::string message = idText + "\n" + action["call"].dump();
    const std::wstring source = wide(action.value("source", std::string(kPageOrigin)));
    record("call", {{"id", idText}, {"message", message}, {"source", utf8(source.c_str())}});
    if (!action.value("wait", true)) {
      // Left pending: its answer is logged whenever it comes.
      pending_.insert(idText);
      // The id is in pending_ before the message is posted, so even an answer given during the
      // post is recognised.
      controller_->webView().postFromPage(source, wide(json(message).dump()), wide(message));
      return done();
    }
    wait_.kind = Wait::kAnswer;
    wait_.text = idText;
    wait_.answerExpected = action.value("answer", true);
    const unsigned timeoutMs = action.value("timeoutMs", wait_.answerExpected ? 10000u : 1000u);
    const bool expected = wait_.answerExpected;
    // The wait and its timer are both set up before the message goes out. An answer that comes
    // while it is being posted then finds the wait and makes the timer stale.
    timeOut(timeoutMs, [idText, expected] {
      if (expected)
        recordFailure("a call was not answered in time", {{"id", idText}});
      else
        record("noAnswer", {{"id", idText}});
    });
    controller_->webView().postFromPage(source, wide(json(message).dump()), wide(message));
  }

  // Presses one key and logs whether the host handled it. The result is known when
  // pressAccelerator() returns, so there is nothing to wait for.
  void key(const json& action) {
    const std::string kindName = action.value("kind", "keyDown");
    const auto kind = named<COREWEBVIEW2_KEY_EVENT_KIND>(kKeyEventKinds, kindName);
    COREWEBVIEW2_PHYSICAL_KEY_STATUS status{};
    status.RepeatCount = action.value("repeatCount", 1u);
    status.ScanCode = action.value("scanCode", 0u);
    status.IsExtendedKey = action.value("extended", false);
    status.IsMenuKeyDown = action.value("menuKeyDown", false);
    status.WasKeyDown = action.value("wasKeyDown", false);
    status.IsKeyReleased = action.value("released", false);
    const UINT virtualKey = action["key"].get<UINT>();
    const bool handled = controller_->pressAccelerator(kind, virtualKey, status);
    record("key", {{"virtualKey", virtualKey}, {"kind", kindName}, {"handled", handled}});
    done();
  }

  // Takes each message the host posts. Pending calls are looked up first, whatever the current
  // action waits for, and their answers do not move the play on.
  void posted(const std::string& message) {
    const std::string id = message.substr(0, message.find('\n'));
    if (pending_.erase(id) != 0) {
      // A message with no newline is all id. The min() then keeps the start within the string,
      // where substr() would throw, and the answer is empty.
      record("answer",
             {{"id", id}, {"answer", message.substr(std::min(message.size(), id.size() + 1))}});
      return;
    }
    if (wait_.kind != Wait::kAnswer) return;
    // The newline belongs to the comparison: waiting for id 7 must not accept an answer that
    // begins with 70.
    const std::string prefix = wait_.text + "\n";
    if (message.compare(0, prefix.size(), prefix) != 0) return;
    const std::string answer = message.substr(prefix.size());
    if (wait_.answerExpected)
      record("answer", {{"id", wait_.text}, {"answer", answer}});
    else
      recordFailure("a call was answered that should not have been",
                    {{"id", wait_.text}, {"answer", answer}});
    // Cleared at once, so a second answer with the same id is ignored, while the raised generation
    // disarms the timer.
    wait_ = {};
    ++generation_;
    done();
  }

  // Keeps each script even when nobody waits for one, since a later "waitForScript" may ask for
  // it.
  void executed(const std::string& script) {
    scripts_.push_back(script);
    if (wait_.kind == Wait::kScript && findScript()) {
      wait_ = {};
      ++generation_;
      done();
    }
  }

  // Looks among the scripts not yet taken by a wait.
  bool findScript() {
    // scriptsSeen_ never goes back, so scripts passed over are lost to later waits. With the
    // scripts a and b, a wait for b takes b and skips a for good; waits must follow the order of
    // execution.
    for (; scriptsSeen_ < scripts_.size(); ++scriptsSeen_) {
      if (scripts_[scriptsSeen_].find(wait_.text) == std::string::npos) continue;
      record("scriptSeen", {{"text", wait_.text}, {"script", scripts_[scriptsSeen_]}});
      ++scriptsSeen_;
      return true;
    }
    return false;
  }

  Ref<Controller> controller_;
  json actions_;
  size_t next_ = 0;
  unsigned generation_ = 0;
  Wait wait_;
  std::set<std::string> pending_;  // calls that are not waited for
  std::vector<std::string> scripts_;
  size_t scriptsSeen_ = 0;
};

}  // namespace

// Does nothing without a path. An empty array is a valid play: it logs playStarted with 0 actions
// and then playEnded.
void startPlay(Ref<Controller> controller) {
  const std::string& path = scenario().playPath;
  if (path.empty()) return;
  std::ifstream file(windowsPath(path).c_str(), std::ios::binary);
  // Parsing without exceptions yields a discarded value on bad JSON or an unreadable file, and
  // that is no array either, so one test covers all these cases.
  json actions = json::parse(file, nullptr, false);
  if (!actions.is_array()) {
    recordFailure("the play is not a JSON array of actions", {{"path", path}});
    return;
  }
  record("playStarted", {{"actions", actions.size()}});
  std::make_shared<Play>(std::move(controller), std::move(actions))->start();
}

}  // namespace standin
