// The COM plumbing the stand-in's objects share: reference counting, the
// interfaces an object answers, and a small owning pointer.
#pragma once

#include <windows.h>

#include <atomic>
#include <utility>

namespace standin {

// COM objects are destroyed by Release, never through an interface pointer,
// so the interfaces' lack of a virtual destructor is by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// An object with one line of interfaces, each deriving from the one before
// (ICoreWebView2Settings6 → … → ICoreWebView2Settings): QueryInterface
// answers IUnknown and every interface listed, all with the same pointer.
template <class Interface, const IID&... Answered>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || (IsEqualIID(iid, Answered) || ...)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_{1};  // the creator's
};

#pragma GCC diagnostic pop

// Holds one reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  // Takes over the reference of a new object.
  static Ref adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }
  // Adds a reference of its own.
  explicit Ref(T* object) : object_(object) {
    if (object_ != nullptr) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_ != nullptr) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // A new reference for an out parameter.
  template <class U>
  HRESULT give(U** out) const {
    if (out == nullptr) return E_POINTER;
    *out = object_;
    if (object_ != nullptr) object_->AddRef();
    return S_OK;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace standin
