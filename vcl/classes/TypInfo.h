#pragma once
// Published properties: the property template that programs use (`b->FmGapH = 10;`), and the
// per-class tables (name, type, accessors, index, declared default) that form streaming, the
// component palette and tests read. A property's accessors are named once, in its TProperty
// member; the table entry refers to that member.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Events.h"
#include "System.h"

#ifdef _WIN32
// <windows.h> maps RegisterClass to RegisterClassA; here the name is the class registry's,
// in every file that sees it. Window classes are registered with RegisterClassW.
#include <windows.h>
#undef RegisterClass
#endif

class TComponent;

enum class TTypeKind { Integer, Enumeration, Float, String, Set, Class, Method };

struct TTypeInfo {
  TTypeKind Kind;
  const char* Name;
  std::span<const char* const> Names = {};  // enumeration identifiers, by value from 0
  const TTypeInfo* Element = nullptr;         // set: its element type
  // Integer types with identifiers (clBtnFace, crDefault, DEFAULT_CHARSET).
  bool (*ToIdent)(int64_t value, std::string_view* ident) = nullptr;
  bool (*FromIdent)(std::string_view ident, int64_t* value) = nullptr;
  const TClassInfo& (*Class)() = nullptr;            // class: the property's class
  const std::type_info* Signature = nullptr;          // method: typeid(void(Args...))
  int Size = 4;                                       // integer and float width in bytes
};

// The value of a property, whatever its type.
struct TEventValue {
  TObject* Target = nullptr;
  const TMethodInfo* Method = nullptr;  // null: no handler, or one that has no published name
  bool Assigned = false;
};
using TValue = std::variant<std::monostate, int64_t, double, UnicodeString, TObject*, TEventValue>;

struct TPropInfo {
  const char* Name;
  const TTypeInfo* Type;
  std::optional<int64_t> Default;  // declared default of an ordinal or set property
  TValue (*Get)(TObject* instance);
  void (*Set)(TObject* instance, const TValue& value);  // null when read-only
};

struct TClassInfo {
  const char* Name;
  const TClassInfo* Parent;
  std::span<const TPropInfo> Props = {};      // published here, in declared order
  std::span<const TMethodInfo> Methods = {};  // published methods, for events bound by name
  TComponent* (*Create)(TComponent* owner) = nullptr;

  // Whether this class is `ancestor` or derives from it.
  bool InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
      if (c == &ancestor) return true;
    return false;
  }
};

// ---- Type information of C++ types -------------------------------------------------------

template <class T, class Enable = void>
struct TTypeInfoOf;  // specialised per property type

#define VCL_SIMPLE_TYPE_INFO(T, kind, name)                       \
  template <>                                                     \
  struct TTypeInfoOf<T> {                                         \
    static const TTypeInfo* Get() {                               \
      static const TTypeInfo info{kind, name, {}, nullptr, nullptr, nullptr, nullptr, nullptr, sizeof(T)}; \
      return &info;                                               \
    }                                                             \
  }

VCL_SIMPLE_TYPE_INFO(int, TTypeKind::Integer, "Integer");
VCL_SIMPLE_TYPE_INFO(long, TTypeKind::Integer, "Longint");
VCL_SIMPLE_TYPE_INFO(long long, TTypeKind::Integer, "Int64");
VCL_SIMPLE_TYPE_INFO(short, TTypeKind::Integer, "SmallInt");
VCL_SIMPLE_TYPE_INFO(unsigned char, TTypeKind::Integer, "Byte");
VCL_SIMPLE_TYPE_INFO(unsigned short, TTypeKind::Integer, "Word");
VCL_SIMPLE_TYPE_INFO(float, TTypeKind::Float, "Single");
VCL_SIMPLE_TYPE_INFO(double, TTypeKind::Float, "Double");
VCL_SIMPLE_TYPE_INFO(UnicodeString, TTypeKind::String, "UnicodeString");

template <>
struct TTypeInfoOf<bool> {
  static const TTypeInfo* Get() {
    static const char* const names[] = {"False", "True"};
    static const TTypeInfo info{TTypeKind::Enumeration, "Boolean", names};
    return &info;
  }
};

// VCL_ENUM_TYPE(eBtnTextPos, "btp_tl", "btp_tm", ...): names of an enumeration, by value from 0.
#define VCL_ENUM_TYPE(E, ...)                                                  \
  template <>                                                                  \
  struct TTypeInfoOf<E> {                                                      \
    static const TTypeInfo* Get() {                                            \
      static const char* const names[] = {__VA_ARGS__};                        \
      static const TTypeInfo info{TTypeKind::Enumeration, #E, names};          \
      return &info;                                                            \
    }                                                                          \
  }

template <class E>
struct TTypeInfoOf<TSet<E>> {
  static const TTypeInfo* Get() {
    static const TTypeInfo info{TTypeKind::Set, "Set", {}, TTypeInfoOf<E>::Get()};
    return &info;
  }
};

template <class T>
struct TTypeInfoOf<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
  static const TTypeInfo* Get() {
    static const TTypeInfo info{TTypeKind::Class, "Class", {}, nullptr, nullptr, nullptr, &T::StaticClassInfo};
    return &info;
  }
};

template <class... Args>
struct TTypeInfoOf<TEvent<Args...>> {
  static const TTypeInfo* Get() {
    static const TTypeInfo info{TTypeKind::Method, "Event", {}, nullptr, nullptr, nullptr, nullptr,
                                &typeid(void(Args...))};
    return &info;
  }
};

// ---- Values -----------------------------------------------------------------------------

template <class T>
struct TIsSet : std::false_type {};
template <class E>
struct TIsSet<TSet<E>> : std::true_type {};
template <class T>
struct TIsEvent : std::false_type {};
template <class... A>
struct TIsEvent<TEvent<A...>> : std::true_type {};

template <class T>
TValue ToValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return int64_t(v ? 1 : 0);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return int64_t(v);
  else if constexpr (std::is_floating_point_v<T>) return double(v);
  else if constexpr (std::is_same_v<T, UnicodeString>) return v;
  else if constexpr (TIsSet<T>::value) return int64_t(v.Bits());
  else if constexpr (std::is_pointer_v<T>) return static_cast<TObject*>(v);
  else if constexpr (TIsEvent<T>::value) return TEventValue{v.Target(), v.Method(), bool(v)};
  else static_assert(sizeof(T) == 0, "not a property type");
}

[[noreturn]] void ThrowPropertyTypeError(const char* expected);

template <class T>
T FromValue(const TValue& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T> || TIsSet<T>::value) {
    const int64_t* i = std::get_if<int64_t>(&v);
    if (!i) ThrowPropertyTypeError("an ordinal value");
    if constexpr (std::is_same_v<T, bool>) return *i != 0;
    else if constexpr (TIsSet<T>::value) return T::FromBits(uint64_t(*i));
    else return static_cast<T>(*i);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (const double* d = std::get_if<double>(&v)) return static_cast<T>(*d);
    if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<T>(*i);
    ThrowPropertyTypeError("a number");
  } else if constexpr (std::is_same_v<T, UnicodeString>) {
    const UnicodeString* s = std::get_if<UnicodeString>(&v);
    if (!s) ThrowPropertyTypeError("a string");
    return *s;
  } else if constexpr (std::is_pointer_v<T>) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    TObject* const* o = std::get_if<TObject*>(&v);
    if (!o) ThrowPropertyTypeError("an object");
    if (*o == nullptr) return nullptr;
    T typed = dynamic_cast<T>(*o);
    if (!typed) ThrowPropertyTypeError("an object of the property's class");
    return typed;
  } else if constexpr (TIsEvent<T>::value) {
    const TEventValue* e = std::get_if<TEventValue>(&v);
    if (!e) ThrowPropertyTypeError("an event");
    if (!e->Method || !e->Target) return T();
    if (*e->Method->Signature != typeid(typename T::Signature)) ThrowPropertyTypeError("a method of the event's signature");
    return T::FromMethod(e->Target, *e->Method);
  }
}

// ---- The property template --------------------------------------------------------------

inline constexpr int NoIndex = -1;

template <class F>
struct TAccessorTraits;
template <class R, class C>
struct TAccessorTraits<R(C::*)> {  // a field
  using Value = R;
};
template <class R, class C>
struct TAccessorTraits<R (C::*)()> {
  using Value = R;
};
template <class R, class C>
struct TAccessorTraits<R (C::*)() const> {
  using Value = R;
};
template <class R, class C, class I>
struct TAccessorTraits<R (C::*)(I)> {
  using Value = R;
  using Index = I;
};
template <class R, class C, class I>
struct TAccessorTraits<R (C::*)(I) const> {
  using Value = R;
  using Index = I;
};
template <class C, class V>
struct TAccessorTraits<void (C::*)(V)> {
  using Arg = V;
};
template <class C, class I, class V>
struct TAccessorTraits<void (C::*)(I, V)> {
  using Index = I;
  using Arg = V;
};

// A property of an object of class C with value type T. Reader: a field (`&C::nGapH`) or a
// getter; Writer: a field, a setter, or nullptr for read-only. With an Index, getter and setter
// take it as their first argument.
template <class C, class T, auto Reader, auto Writer, int Index = NoIndex>
class TProperty {
 public:
  using Owner = C;
  using Value = T;

  explicit TProperty(C* self) : self_(self) {}
  TProperty(const TProperty&) = delete;

  T Get() const {
    if constexpr (std::is_member_object_pointer_v<decltype(Reader)>) {
      return self_->*Reader;
    } else if constexpr (Index == NoIndex) {
      return (self_->*Reader)();
    } else {
      using I = typename TAccessorTraits<decltype(Reader)>::Index;
      return (self_->*Reader)(static_cast<I>(Index));
    }
  }
  void Set(const T& value) const {
    static_assert(!std::is_same_v<decltype(Writer), std::nullptr_t>, "read-only property");
    if constexpr (std::is_member_object_pointer_v<decltype(Writer)>) {
      self_->*Writer = value;
    } else if constexpr (Index == NoIndex) {
      (self_->*Writer)(value);
    } else {
      using I = typename TAccessorTraits<decltype(Writer)>::Index;
      (self_->*Writer)(static_cast<I>(Index), value);
    }
  }
  static constexpr bool Writable = !std::is_same_v<decltype(Writer), std::nullptr_t>;

  operator T() const { return Get(); }
  const TProperty& operator=(const T& value) const {
    Set(value);
    return *this;
  }
  const TProperty& operator=(const TProperty& other) const {
    Set(other.Get());
    return *this;
  }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return Get();
  }
  template <class... A>
  void operator()(A&&... args) const
    requires TIsEvent<T>::value
  {
    Get()(std::forward<A>(args)...);
  }

 private:
  C* self_;
};

// The table entry of a published property: Published<&TFMBtn::FmGapH>("FmGapH", 4).
template <auto Member>
TPropInfo Published(const char* name, std::optional<int64_t> declared_default = std::nullopt) {
  using Prop = typename TAccessorTraits<decltype(Member)>::Value;
  using C = typename Prop::Owner;
  using T = typename Prop::Value;
  TPropInfo info{name, TTypeInfoOf<T>::Get(), declared_default,
                 [](TObject* o) -> TValue { return ToValue<T>((static_cast<C*>(o)->*Member).Get()); },
                 nullptr};
  if constexpr (Prop::Writable) {
    info.Set = [](TObject* o, const TValue& v) { (static_cast<C*>(o)->*Member).Set(FromValue<T>(v)); };
  }
  return info;
}

// ---- Lookup -----------------------------------------------------------------------------

// Every published property of a class, ancestors' first; a name published again by a
// descendant keeps the descendant's entry at the descendant's place.
std::vector<const TPropInfo*> GetPropList(const TClassInfo& cls);
const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name);
const TMethodInfo* FindPublishedMethod(const TClassInfo& cls, std::string_view name);

// Read and write a published property by name; EPropertyError for an unknown name,
// a read-only property or a value of the wrong kind.
TValue GetPropValue(TObject* instance, std::string_view name);
void SetPropValue(TObject* instance, std::string_view name, const TValue& value);

// Classes that streaming may create by name.
void RegisterClass(const TClassInfo& cls);
const TClassInfo* FindClass(std::string_view name);
