// The handlers added for one event, in the order added, each under the
// token add_ gave it.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "com_object.h"

namespace standin {

template <class Handler>
class EventHandlers {
 public:
  HRESULT add(Handler* handler, EventRegistrationToken* token) {
    if (handler == nullptr || token == nullptr) return E_POINTER;
    token->value = nextToken();
    handlers_.emplace_back(token->value, Ref<Handler>(handler));
    return S_OK;
  }
  HRESULT remove(EventRegistrationToken token) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == token.value; });
    return S_OK;
  }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }

  // A handler may add or remove handlers while it runs: the ones present
  // when the event was raised are called.
  template <class Sender, class Args>
  void raise(Sender* sender, Args* args) const {
    const auto present = handlers_;
    for (const auto& entry : present) entry.second->Invoke(sender, args);
  }

 private:
  static int64_t nextToken() {
    static int64_t last = 0;
    return ++last;
  }
  std::vector<std::pair<int64_t, Ref<Handler>>> handlers_;
};

}  // namespace standin
