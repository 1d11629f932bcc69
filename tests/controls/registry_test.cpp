// Component registration on the palette, and the platform properties a control may publish.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Palette.h"
#include "StdCtrls.h"

namespace {

// Turns class descriptors into their names, keeping the order, so that a failed comparison prints
// readable text rather than addresses. Entries are dereferenced unchecked, so the list must hold
// no null.
std::vector<std::string> Names(const std::vector<const TClassInfo*>& classes) {
  std::vector<std::string> names;
  for (const TClassInfo* c : classes) names.push_back(c->Name);
  return names;
}

TEST(Palette, RegisteredClassesAreListedByPageAndCanBeStreamed) {
  RegisterComponents(u"Standard", {&TButtonControl::StaticClassInfo()});
  const TClassInfo* additional[] = {&TImage::StaticClassInfo(), &TButtonControl::StaticClassInfo()};
  // The last argument is the highest index, not a count: 1 covers both entries, as the two names
  // expected below show.
  RegisterComponents(u"Additional", additional, 1);
  RegisterComponents(u"Standard", {&TButtonControl::StaticClassInfo()});  // listed once
  EXPECT_EQ(Names(PaletteClasses(u"Standard")), std::vector<std::string>{"TButtonControl"});
  EXPECT_EQ(Names(PaletteClasses(u"Additional")), (std::vector<std::string>{"TImage", "TButtonControl"}));
  EXPECT_TRUE(PaletteClasses(u"Nowhere").empty());
  // Addresses are compared: the lookup by name must give the registered descriptor itself, not an
  // equal one.
  EXPECT_EQ(FindClass("TImage"), &TImage::StaticClassInfo());
  auto pages = PalettePages();
  EXPECT_NE(std::find(pages.begin(), pages.end(), UnicodeString(u"Additional")), pages.end());
}

// The page name Broken is kept to this test, because the palette outlives a single test and the
// page must still be empty at the end.
TEST(Palette, BadClassesRegisterNothing) {
  // The valid class stands before the null on purpose: if classes were added while the list is
  // being checked, TImage would already be on the page when the null raises.
  EXPECT_THROW(RegisterComponents(u"Broken", {&TImage::StaticClassInfo(), nullptr}), EComponentError);
  EXPECT_THROW(RegisterComponents(u"Broken", {&TFont::StaticClassInfo()}), EComponentError);
  EXPECT_TRUE(PaletteClasses(u"Broken").empty());
  // With 0 as the highest index the call announces one entry, so a null array is an error and not
  // an empty list.
  EXPECT_THROW(RegisterComponents(u"Broken", nullptr, 0), EComponentError);
}

TEST(PublishedProperties, EveryControlPublishesTheBaseFifteen) {
  std::vector<std::string> names;
  // The comparison is ordered, so moving a property within TControl fails here just as adding or
  // removing one does.
  for (const TPropInfo* p : GetPropList(TControl::StaticClassInfo())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "AlignWithMargins", "Left", "Top", "Width", "Height",
                                             "Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Margins",
                                             "CustomHint", "ParentCustomHint"}));
}

TEST(PublishedProperties, PlatformPropertiesCarryTheirDeclaredDefaults) {
  struct Case {
    const char* name;
    // Empty means that the property declares no default, which is different from a declared
    // default of 0, as TabStop has.
    std::optional<int64_t> declared;
  };
  const Case cases[] = {
      {"Enabled", 1},           {"Visible", 1},        {"ParentFont", 1},   {"TabStop", 0},
      {"TabOrder", -1},         {"Align", alNone},     {"DragCursor", crDrag},
      {"Anchors", TAnchors{akLeft, akTop}.Bits()},     {"Font", std::nullopt},
      {"OnClick", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlProp(c.name).Default, c.declared) << c.name;
  EXPECT_THROW(ControlProp("Caption"), EPropertyError);

  // Through the entry a descendant publishes, values go to the control's own property.
  TButtonControl button(nullptr);
  const TPropInfo& enabled = ControlProp("Enabled");
  enabled.Set(&button, int64_t(0));
  EXPECT_FALSE(button.Enabled);
  std::string_view ident;
  // Asserted, because ident is filled only when the value has an identifier and is read on the
  // next line.
  ASSERT_TRUE(ControlProp("DragCursor").Type->ToIdent(crDrag, &ident));
  EXPECT_EQ(ident, "crDrag");
}

}  // namespace
