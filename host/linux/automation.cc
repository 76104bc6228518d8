/*
 * Connects automation sessions of a WebKit context to a view that already exists. Once automation
 * is allowed, the session's start triggers a handler that names the app and registers a second
 * handler for the session's web view request. The same heap-allocated target travels through both
 * signals as their user data.
 */
#include "automation.h"

#include "product_info.h"

namespace morvel::gtk {
namespace {

struct AutomationTarget {
  WebKitWebView* view;
  std::string name;
};

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer target) {
  // Answers with the existing view instead of creating one, so the session drives the page already
  // there.
  return static_cast<AutomationTarget*>(target)->view;
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* target = static_cast<AutomationTarget*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, target->name.c_str());
  webkit_application_info_set_version(info, product::kVersionMajor, product::kVersionMinor,
                                      product::kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), target);
}

}  // namespace

void allowAutomation(WebKitWebContext* context, WebKitWebView* view, const std::string& name) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // Lives as long as the process, like the view.
  auto* target = new AutomationTarget{view, name};
  g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), target);
}

}  // namespace morvel::gtk
