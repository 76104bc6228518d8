// Holds one reference to a COM object and releases it when it goes.
#pragma once

#include <unknwn.h>

#include <utility>

namespace morvel::win {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  static ComPtr adopt(T* object) {
    ComPtr held;
    held.object_ = object;
    return held;
  }
  // Takes a reference of its own to an object the caller only lends.
  static ComPtr retain(T* object) {
    if (object) object->AddRef();
    return adopt(object);
  }
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // The place an API writes a new reference into; the old one goes first.
  T** put() {
    *this = ComPtr();
    return &object_;
  }

  // Another interface of the same object, or an empty holder when it has
  // none (an older runtime).
  template <typename U>
  ComPtr<U> as(const IID& iid) const {
    ComPtr<U> other;
    if (object_) object_->QueryInterface(iid, reinterpret_cast<void**>(other.put()));
    return other;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace morvel::win
