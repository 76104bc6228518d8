// Carries page calls to the core's bridge and host events to the page.
//
// WebKit shows a main-world message handler to every frame and cannot say
// who sent a message, so the handler lives in a private script world. A relay
// script there, injected into the app's top frame only, takes calls that the
// top window posted to itself and forwards them; the host also checks that
// the view still shows the app's origin.
#pragma once

#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "bridge/bridge.h"
#include "glib_holders.h"

namespace morvel::gtk {

class ScriptBridge {
 public:
  ScriptBridge(const Bridge& bridge, std::string_view relayScript);
  ScriptBridge(const ScriptBridge&) = delete;
  ScriptBridge& operator=(const ScriptBridge&) = delete;

  WebKitUserContentManager* contentManager() const { return contentManager_.get(); }

  // The view whose calls are served; set once it exists.
  void attach(WebKitWebView* view) { view_ = view; }

  // Delivers a host event to the page's listeners. Window thread only.
  void emit(std::string_view name, const nlohmann::json& payload);

 private:
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);

  const Bridge& bridge_;
  GObjectRef<WebKitUserContentManager> contentManager_;
  WebKitWebView* view_ = nullptr;
};

}  // namespace morvel::gtk
