#include "script_bridge.h"

#include <cstdio>
#include <string>
#include <thread>

#include "app_origin.h"
#include "support/utf8.h"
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

// Error texts travel as C strings in UTF-8.
std::string displayable(std::string text) {
  for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
    text.replace(at, 1, "\\x00");
  }
  return utf8::replaceInvalid(text);
}

// The reply to a fulfilled call, for the relay: "t" and the text, or "j" and
// the JSON text. One string either way, so that it reaches the page without
// a conversion; a text keeps any NUL it holds.
JSCValue* replyValue(JSCContext* context, const CallOutcome& outcome) {
  std::string reply;
  reply.reserve(outcome.text.size() + 1);
  reply += outcome.form == ResultForm::Text ? 't' : 'j';
  reply += outcome.text;
  GBytes* bytes = g_bytes_new_static(reply.data(), reply.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  return value;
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
  webkit_user_content_manager_add_script(contentManager_, relay);
  webkit_user_script_unref(relay);

  g_signal_connect(contentManager_, "script-message-with-reply-received::morvel",
                   G_CALLBACK(onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(contentManager_, kHandler,
                                                                         kWorld);
}

ScriptBridge::~ScriptBridge() { g_object_unref(contentManager_); }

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
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  webkit_script_message_reply_ref(reply);

  // One worker per call, so reads overlap and the window never waits.
  std::thread([self, call = std::move(call), context, reply] {
    CallOutcome outcome = self->bridge_.handleMessage(call);
    runOnWindowThread([context, reply, outcome = std::move(outcome)] {
      if (outcome.fulfilled) {
        JSCValue* value = replyValue(context, outcome);
        webkit_script_message_reply_return_value(reply, value);
        g_object_unref(value);
      } else {
        webkit_script_message_reply_return_error_message(reply, displayable(outcome.text).c_str());
      }
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }).detach();
  return TRUE;
}

void ScriptBridge::emit(std::string_view name, const nlohmann::json& payload) {
  if (view_ == nullptr) return;
  const std::string script = "window.__morvelEvents&&window.__morvelEvents.notify(" +
                             encodeResult(nlohmann::json(name)) + "," + encodeResult(payload) + ")";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace morvel::gtk
