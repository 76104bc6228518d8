/*
 * Page calls arrive in onMessage on the window thread, are checked against the address the view
 * shows, run on a call worker and come back through sendAnswer on the window thread. Host events
 * go the other way: emit evaluates a short script in the page's main world. Until attach has set
 * the view, calls are dropped and events are discarded.
 */
#include "script_bridge.h"

#include <cstdio>
#include <string>

#include "bridge/answer.h"
#include "glib_holders.h"
#include "navigation/app_origin.h"
#include "page_workers.h"
#include "window_thread.h"

namespace morvel::gtk {
namespace {

constexpr const char* kWorld = "morvel";
constexpr const char* kHandler = "morvel";

// The scheme, host and port of `uri`, for the blocked-request diagnostic.
std::string originOf(std::string_view uri) {
  const std::size_t scheme = uri.find("://");
  if (scheme == std::string_view::npos) return std::string(uri);
  const std::size_t end = uri.find_first_of("/?#", scheme + 3);
  return std::string(uri.substr(0, end));
}

// Hands the relay its answer, one string whatever the outcome, so that it
// reaches the page without a conversion; a text keeps any NUL it holds.
// Releases the reply and the context.
void sendAnswer(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& answer) {
  // These bytes borrow the buffer of `answer` without copying it, so `answer` must stay alive
  // until the string value is made.
  GBytes* bytes = g_bytes_new_static(answer.data(), answer.size());
  const GObjectRef<JSCValue> value(jsc_value_new_string_from_bytes(context, bytes));
  g_bytes_unref(bytes);
  webkit_script_message_reply_return_value(reply, value.get());
  webkit_script_message_reply_unref(reply);
  g_object_unref(context);
}

}  // namespace

ScriptBridge::ScriptBridge(const Bridge& bridge, std::string_view relayScript)
    : bridge_(bridge), contentManager_(webkit_user_content_manager_new()) {
  const std::string allowed = std::string(kAppOrigin) + "/*";
  const char* allowList[] = {allowed.c_str(), nullptr};
  const std::string source(relayScript);
  WebKitUserScript* relay = webkit_user_script_new_for_world(
      source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, allowList, nullptr);
  webkit_user_content_manager_add_script(contentManager_.get(), relay);
  webkit_user_script_unref(relay);

  // Connected before the handler is registered, so that no message arrives unheard. The detail
  // after "::" must match kHandler.
  g_signal_connect(contentManager_.get(), "script-message-with-reply-received::morvel",
                   G_CALLBACK(onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(contentManager_.get(),
                                                                         kHandler, kWorld);
}

gboolean ScriptBridge::onMessage(WebKitUserContentManager*, JSCValue* message,
                                 WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<ScriptBridge*>(data);
  const char* current = self->view_ ? webkit_web_view_get_uri(self->view_) : nullptr;
  if (current == nullptr || !isAppUri(current)) {
    std::fprintf(stderr, "ERR | Blocked request from unauthorized origin: %s\n",
                 originOf(current ? current : "").c_str());
    // Dropped: the caller's promise stays pending.
    return TRUE;
  }

  char* text = jsc_value_to_string(message);
  std::string call(text ? text : "");
  g_free(text);
  // The signal lends the message and reply only for its own duration. The references taken here
  // keep the context and reply for the later answer, and sendAnswer gives both back.
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  webkit_script_message_reply_ref(reply);

  // On the call workers, so reads overlap and the window never waits.
  const Status queued = pageCallWorkers().run([self, call = std::move(call), context, reply] {
    // This runs on a worker with `self` as a plain pointer, so the ScriptBridge must outlive its
    // queued calls.
    std::string answer = answerText(self->bridge_.handleMessage(call));
    runOnWindowThread(
        [context, reply, answer = std::move(answer)] { sendAnswer(reply, context, answer); });
  });
  if (!queued.ok()) {
    sendAnswer(reply, context,
               answerText({false, "cannot start the call: " + queued.error().message}));
  }
  return TRUE;
}

void ScriptBridge::emit(std::string_view name, const nlohmann::json& payload) {
  if (view_ == nullptr) return;
  // The && skips the event when the page has no __morvelEvents; without a callback below, a
  // failing script goes unreported.
  const std::string script = "window.__morvelEvents&&window.__morvelEvents.notify(" +
                             encodeResult(nlohmann::json(name)) + "," + encodeResult(payload) + ")";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace morvel::gtk
