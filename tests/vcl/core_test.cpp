// Strings, published properties through the template and by name, events, and ownership.
#include <gtest/gtest.h>

#include "Classes.h"

// The names given to VCL_ENUM_TYPE follow the order of the enumerators, so keep both lists in
// step. By-name access passes the value as an integer: sd_right is 3.
enum eSide { sd_top, sd_left, sd_bottom, sd_right };
VCL_ENUM_TYPE(eSide, "sd_top", "sd_left", "sd_bottom", "sd_right");

namespace {

// Every TSample destructor adds to this, whichever test it runs in, so a test that checks it must
// reset it first.
int destroyed = 0;

// A component with one property for each kind of accessor. The TProperty members hold no value of
// their own here; they reach the private fields and methods of the object passed as `this`.
class TSample : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TSample(TComponent* owner) : TComponent(owner) {}
  ~TSample() override { ++destroyed; }
  int setter_calls = 0;
  void Handler(TObject* sender) { last_sender = sender; }
  TObject* last_sender = nullptr;

 private:
  int nGap = 5;
  int nWidth[2] = {1, 1};
  eSide eSideField = sd_top;
  UnicodeString sText;
  float fAngle = 0;
  TNotifyEvent FOnPing;
  // Counts its calls so that a test can tell an assignment through the setter from a direct write
  // to nGap.
  void SetGap(int v) {
    nGap = v;
    ++setter_calls;
  }
  int GetWidth(int i) const { return nWidth[i]; }
  void SetWidth(int i, int v) { nWidth[i] = v; }

 public:
  // Reads come straight from nGap, while writes go through SetGap.
  TProperty<TSample, int, &TSample::nGap, &TSample::SetGap> Gap{this};
  // The trailing 1 is the index handed to both accessors: assigning 7 calls SetWidth(1, 7) and
  // leaves nWidth[0] alone.
  TProperty<TSample, int, &TSample::GetWidth, &TSample::SetWidth, 1> WidthInner{this};
  TProperty<TSample, eSide, &TSample::eSideField, &TSample::eSideField> Side{this};
  TProperty<TSample, UnicodeString, &TSample::sText, &TSample::sText> Text{this};
  TProperty<TSample, float, &TSample::fAngle, &TSample::fAngle> Angle{this};
  TProperty<TSample, TNotifyEvent, &TSample::FOnPing, &TSample::FOnPing> OnPing{this};
};

// The tables are built once, on the first call. The order of `props` is the order in which
// GetPropList returns them, and the pointer to TComponent's info brings in the inherited ones.
const TClassInfo& TSample::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TSample::Gap>("Gap", 4),       Published<&TSample::WidthInner>("WidthInner", 0),
      Published<&TSample::Side>("Side", 0),     Published<&TSample::Text>("Text"),
      Published<&TSample::Angle>("Angle"),      Published<&TSample::OnPing>("OnPing"),
  };
  static const TMethodInfo methods[] = {PublishedMethod<&TSample::Handler>("Handler")};
  static const TClassInfo info{"TSample", &TComponent::StaticClassInfo(), props, methods,
                               &CreateComponent<TSample>};
  return info;
}

}  // namespace

TEST(UnicodeStringTest, Utf8RoundTripAndSurrogates) {
  UnicodeString s = UnicodeString::FromUtf8("Grüße \xF0\x9F\x98\x80");
  // Five letters, a space and a surrogate pair make 8.
  EXPECT_EQ(s.Length(), 8);  // the emoji takes two code units
  EXPECT_EQ(s.ToUtf8(), "Grüße \xF0\x9F\x98\x80");
  // A lead byte with nothing after it becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(UnicodeString::FromUtf8("\xC3").ToUtf8(), "\xEF\xBF\xBD");
  EXPECT_EQ(UnicodeString().c_str()[0], u'\0');
  // Positions count from 1, and a count of 10 is cut to the three characters that are left.
  EXPECT_EQ(UnicodeString(u"FmBtn").SubString(3, 10), UnicodeString(u"Btn"));
  EXPECT_EQ(UnicodeString(u"FmBtn").Pos(u"Btn"), 3);
}

TEST(PropertyTest, TemplateRunsTheAccessors) {
  TSample s(nullptr);
  s.Gap = 10;
  int gap = s.Gap;
  EXPECT_EQ(gap, 10);
  EXPECT_EQ(s.setter_calls, 1);
  s.WidthInner = 7;
  // The cast is needed because EXPECT_EQ deduces its argument types and would otherwise compare
  // the property object itself.
  EXPECT_EQ(int(s.WidthInner), 7);
  s.Text = u"Start";
  EXPECT_EQ(UnicodeString(s.Text), UnicodeString(u"Start"));
}

TEST(PropertyTest, ByNameUsesTheTableAndRejectsBadInput) {
  TSample s(nullptr);
  SetPropValue(&s, "Gap", int64_t(6));
  EXPECT_EQ(int(s.Gap), 6);
  EXPECT_EQ(std::get<int64_t>(GetPropValue(&s, "WidthInner")), 1);
  SetPropValue(&s, "Side", int64_t(sd_right));
  EXPECT_EQ(eSide(s.Side), sd_right);
  SetPropValue(&s, "Angle", 12.5);
  EXPECT_FLOAT_EQ(float(s.Angle), 12.5f);
  // Three ways to fail: a value of the wrong type, an unknown name, and Owner, which is not among
  // the published names listed below.
  EXPECT_THROW(SetPropValue(&s, "Gap", UnicodeString(u"x")), EPropertyError);
  EXPECT_THROW(SetPropValue(&s, "Missing", int64_t(1)), EPropertyError);
  EXPECT_THROW(SetPropValue(&s, "Owner", int64_t(1)), EPropertyError);

  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TSample::StaticClassInfo())) names.push_back(p->Name);
  // Inherited properties come first, then TSample's own in table order.
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Gap", "WidthInner", "Side", "Text", "Angle", "OnPing"}));
  // The default is the table's 4, independent of the field, which starts at 5 and is 6 by now.
  EXPECT_EQ(*GetPropInfo(TSample::StaticClassInfo(), "Gap")->Default, 4);
}

TEST(EventTest, LambdaMemberAndPublishedMethodByName) {
  TSample s(nullptr);
  int calls = 0;
  s.OnPing = [&](TObject*) { ++calls; };
  s.OnPing(&s);
  EXPECT_EQ(calls, 1);

  const TMethodInfo* m = FindPublishedMethod(TSample::StaticClassInfo(), "Handler");
  ASSERT_NE(m, nullptr);
  // Replaces the lambda with Handler, bound to `s` through its table entry.
  SetPropValue(&s, "OnPing", TEventValue{&s, m, true});
  // last_sender also starts out null, so it is the call with &other that shows Handler ran.
  s.OnPing(nullptr);
  EXPECT_EQ(s.last_sender, nullptr);
  TSample other(nullptr);
  s.OnPing(&other);
  EXPECT_EQ(s.last_sender, &other);
  // Reading the event gives back the same table entry, from which the method's name can be
  // recovered.
  EXPECT_EQ(std::get<TEventValue>(GetPropValue(&s, "OnPing")).Method, m);
}

namespace {

struct TCounter : TObject {
  int calls = 0;
  TObject* sender = nullptr;
  virtual void Count(TObject* from) {
    ++calls;
    sender = from;
  }
};
// Counts twice per call, so a result of 2 shows that the override ran and not the base method.
struct TDoubleCounter : TCounter {
  void Count(TObject* from) override {
    TCounter::Count(from);
    TCounter::Count(from);
  }
};
// Not a TObject, to show that an event can bind a method of an unrelated class.
struct TPlainCounter {
  int calls = 0;
  void Count(TObject*) { ++calls; }
};

}  // namespace

// A method bound to an object is called on that object, by every copy of the event; a virtual
// method calls the object's own override, as a call through the object would.
TEST(EventTest, BoundMethodsCallTheirObject) {
  TCounter counter;
  TNotifyEvent event(&counter, &TCounter::Count);
  EXPECT_TRUE(event);
  const TNotifyEvent copy = event;
  event(&counter);
  // The copy is bound to the same counter, so both calls add up there, and this later one leaves
  // the sender null.
  copy(nullptr);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(counter.sender, nullptr);

  TDoubleCounter twice;
  TNotifyEvent(&twice, &TCounter::Count)(&counter);
  EXPECT_EQ(twice.calls, 2);
  EXPECT_EQ(twice.sender, &counter);

  TPlainCounter plain;
  TNotifyEvent outside(&plain, &TPlainCounter::Count);
  outside(nullptr);
  EXPECT_EQ(plain.calls, 1);

  TNotifyEvent none;
  EXPECT_FALSE(none);
  // Calling an empty event does nothing. Assigning it to `event` below unbinds that one, so the
  // counter stays at 2.
  none(&counter);
  event = none;
  event(&counter);
  EXPECT_EQ(counter.calls, 2);
}

TEST(ComponentTest, OwnerFreesOwnedOnceAndDeletingLeavesTheOwner) {
  destroyed = 0;
  {
    TSample owner(nullptr);
    auto* a = new TSample(&owner);
    auto* b = new TSample(&owner);
    a->Name = u"A";
    // Lookup ignores case. The next line shows that a name already used under the same owner is
    // refused.
    EXPECT_EQ(owner.FindComponent(u"a"), a);
    EXPECT_THROW(b->Name = u"A", EComponentError);
    // Deleting `a` must also take it off the owner's list, or the owner would delete it again at
    // the end of the block.
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(destroyed, 1);
  }
  // One for `a`, deleted by hand, then the owner and `b`, which the owner frees.
  EXPECT_EQ(destroyed, 3);
}
