// The IUnknown part of the COM objects this shell hands the web view: a
// reference count and QueryInterface for the one interface the object
// implements. mingw has no WRL, so the objects are written out here.
#pragma once

#include <unknwn.h>

#include <atomic>

namespace morvel::win {

// COM interfaces have no destructor: an object is deleted by its own
// Release, never through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <typename Interface, const IID& kInterfaceId>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kInterfaceId)) {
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

 protected:
  virtual ~ComObject() = default;

 private:
  // The web view may call from its own threads.
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace morvel::win
