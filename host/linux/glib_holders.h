// Owners of GLib's references, so that every way out of a function lets go
// of them: a GObject reference (g_object_unref) and a GError (g_error_free).
#pragma once

#include <glib-object.h>

#include <memory>

namespace morvel::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Takes over one reference to `T`, a GObject type; empty for null.
template <typename T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

// A GError that the holder frees; pass `out()` where GLib wants a GError**.
class OwnedError {
 public:
  OwnedError() = default;
  OwnedError(const OwnedError&) = delete;
  OwnedError& operator=(const OwnedError&) = delete;
  ~OwnedError() {
    if (error_) g_error_free(error_);
  }

  GError** out() { return &error_; }
  explicit operator bool() const { return error_ != nullptr; }
  const char* message() const { return error_ ? error_->message : ""; }

 private:
  GError* error_ = nullptr;
};

}  // namespace morvel::gtk
