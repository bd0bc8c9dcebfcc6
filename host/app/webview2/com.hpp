#pragma once
// The little of COM the window needs, without WRL (MSVC's): an owning pointer, the
// callee-allocated strings WebView2 hands out, and completion or event handlers made
// from lambdas.
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "plateforme/texte_windows.hpp"

namespace zivaro::webview2 {

// Owns one reference.
template <class T>
class Com {
 public:
  Com() = default;
  Com(const Com& autre) : p_(autre.p_) {
    if (p_) p_->AddRef();
  }
  Com(Com&& autre) noexcept : p_(std::exchange(autre.p_, nullptr)) {}
  Com& operator=(Com autre) noexcept {
    std::swap(p_, autre.p_);
    return *this;
  }
  ~Com() {
    if (p_) p_->Release();
  }
  // Takes a reference the caller already holds.
  static Com adopter(T* p) {
    Com c;
    c.p_ = p;
    return c;
  }
  // Adds a reference of its own.
  static Com partager(T* p) {
    if (p) p->AddRef();
    return adopter(p);
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For the out parameter of a call; drops what was held.
  T** sortie() {
    *this = Com();
    return &p_;
  }
  // Another interface of the same object (nothing when it has none).
  template <class U>
  Com<U> interroger(REFIID iid) const {
    Com<U> u;
    if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(u.sortie()));
    return u;
  }

 private:
  T* p_ = nullptr;
};

// A string WebView2 allocated for the caller (CoTaskMemAlloc), read as UTF-8 and freed.
class TexteCom {
 public:
  TexteCom() = default;
  TexteCom(const TexteCom&) = delete;
  TexteCom& operator=(const TexteCom&) = delete;
  ~TexteCom() { CoTaskMemFree(p_); }
  LPWSTR* sortie() { return &p_; }
  std::string utf8() const { return p_ ? plateforme::versUtf8(p_) : std::string(); }

 private:
  LPWSTR p_ = nullptr;
};

// A copy of `texte` for a callee that frees it (what the tests' doubles hand out).
inline LPWSTR copieCom(const std::wstring& texte) {
  auto* p = static_cast<LPWSTR>(CoTaskMemAlloc((texte.size() + 1) * sizeof(wchar_t)));
  if (p) std::copy(texte.c_str(), texte.c_str() + texte.size() + 1, p);
  return p;
}

// IUnknown for one interface, the object freed with its last reference.
template <class I>
class ObjetCom : public I {
 public:
  explicit ObjetCom(REFIID iid) : iid_(iid) {}
  virtual ~ObjetCom() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
    if (!objet) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, iid_)) {
      *objet = static_cast<I*>(this);
      this->AddRef();
      return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG reste = --references_;
    if (reste == 0) delete this;
    return reste;
  }

 private:
  IID iid_;
  std::atomic<ULONG> references_{1};
};

// A handler (one Invoke method) calling a function.
template <class I, class Methode = decltype(&I::Invoke)>
class Rappel;

template <class I, class... A>
class Rappel<I, HRESULT (STDMETHODCALLTYPE I::*)(A...)> final : public ObjetCom<I> {
 public:
  Rappel(REFIID iid, std::function<HRESULT(A...)> f) : ObjetCom<I>(iid), f_(std::move(f)) {}
  HRESULT STDMETHODCALLTYPE Invoke(A... a) override { return f_(a...); }

 private:
  std::function<HRESULT(A...)> f_;
};

// The handler, owned by the returned pointer (WebView2 adds its own reference).
template <class I, class F>
Com<I> rappel(REFIID iid, F&& f) {
  return Com<I>::adopter(new Rappel<I>(iid, std::forward<F>(f)));
}

}  // namespace zivaro::webview2
