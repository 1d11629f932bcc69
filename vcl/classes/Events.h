#pragma once
// Events: a callable the owner of an event hooks in (a lambda, or a member function bound to an
// object), or a published method bound by name when a form is loaded.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "System.h"

// A published method of a class, for binding events by name. `Bind` makes a
// std::function<void(Args...)> calling the method on `target` (empty when the target is not of
// the method's class); `Signature` is typeid(void(Args...)).
struct TMethodInfo {
  const char* Name;
  const std::type_info* Signature;
  std::any (*Bind)(TObject* target);
};

template <class... Args>
class TEvent {
 public:
  using Signature = void(Args...);

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                              std::is_invocable_v<F&, Args...>>>
  TEvent(F handler) : fn_(std::make_shared<const std::function<void(Args...)>>(std::move(handler))) {}
  // A method bound to an object is held as the pair itself, as the class library's method
  // pointers are: calling it costs no more than calling the method through a pointer. Change
  // notifications go this way at every drawing call.
  template <class C, class Base>
  TEvent(C* object, void (Base::*method)(Args...)) {
    if constexpr (std::is_base_of_v<TObject, Base>) {
      object_ = object;
      method_of_object_ = static_cast<void (TObject::*)(Args...)>(method);
    } else {
      *this = TEvent([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
    }
  }

  // The event bound to `method` of `target`; the method must have this event's signature.
  // The binding is made at each call, so an event may be bound while its target is still
  // being constructed (a form reading its stored description from its base constructor).
  static TEvent FromMethod(TObject* target, const TMethodInfo& method) {
    TEvent e([target, &method](Args... args) {
      std::any bound = method.Bind(target);
      if (auto* fn = std::any_cast<std::function<void(Args...)>>(&bound)) (*fn)(std::forward<Args>(args)...);
    });
    e.method_ = &method;
    e.target_ = target;
    return e;
  }

  explicit operator bool() const { return object_ || (fn_ && *fn_); }
  void operator()(Args... args) const {
    if (object_)
      (object_->*method_of_object_)(std::forward<Args>(args)...);
    else if (fn_ && *fn_)
      (*fn_)(std::forward<Args>(args)...);
  }
  // The published method this event was bound to by name, if any.
  const TMethodInfo* Method() const { return method_; }
  TObject* Target() const { return target_; }

 private:
  // Copies share the handler: a copy is made to call a window procedure safely at every
  // message, and it must cost no allocation.
  std::shared_ptr<const std::function<void(Args...)>> fn_;
  // A bound method, when the event holds one (fn_ is then empty).
  TObject* object_ = nullptr;
  void (TObject::*method_of_object_)(Args...) = nullptr;
  const TMethodInfo* method_ = nullptr;
  TObject* target_ = nullptr;
};

using TNotifyEvent = TEvent<TObject*>;

template <auto Method, class C, class... Args>
TMethodInfo MethodInfoOf(const char* name, void (C::*)(Args...)) {
  return {name, &typeid(void(Args...)), [](TObject* target) -> std::any {
            C* object = dynamic_cast<C*>(target);
            if (!object) return {};
            return std::function<void(Args...)>(
                [object](Args... args) { (object->*Method)(std::forward<Args>(args)...); });
          }};
}

// Describes a published method of class C: PublishedMethod<&TForm1::FormDestroy>("FormDestroy").
template <auto Method>
TMethodInfo PublishedMethod(const char* name) {
  return MethodInfoOf<Method>(name, Method);
}
