// Form resources: registered or embedded at build time, found by name, read into a root.
#include <gtest/gtest.h>

#include "FormText.h"
#include "Resources.h"
#include "test_classes.h"

TEST(FormResourcesTest, EmbeddedFormIsFoundByNameInAnyCase) {
  TMemoryStream file;
  file.LoadFromFile(UnicodeString(EMBEDDED_FORM_PATH));
  std::string text(file.Bytes().begin(), file.Bytes().end());
  std::vector<uint8_t> data;
  ASSERT_TRUE(FindFormResource(u"TEmbeddedForm", data));
  EXPECT_EQ(data, ObjectTextToBinary(text));
}

TEST(FormResourcesTest, ReadFormResourceBuildsTheRoot) {
  RegisterTestClasses();
  TTestForm form(nullptr);
  ReadFormResource(&form, u"TEMBEDDEDFORM");
  EXPECT_EQ(form.Caption.Get(), UnicodeString(u"Embedded"));
  ASSERT_EQ(form.Children.size(), 1u);
  EXPECT_EQ(int(form.Children[0]->Gap), 9);
}

TEST(FormResourcesTest, RegisteredFormIsFoundAndAMissingOneIsAnError) {
  static const std::vector<uint8_t> bytes = ObjectTextToBinary("object Form1: TTestForm\n  Gap = 8\nend\n");
  RegisterFormResource("TREGISTERED", bytes.data(), bytes.size());
  TTestForm form(nullptr);
  ReadFormResource(&form, u"tregistered");
  EXPECT_EQ(int(form.Gap), 8);
  std::vector<uint8_t> data;
  EXPECT_FALSE(FindFormResource(u"TMISSING", data));
  EXPECT_THROW(ReadFormResource(&form, u"TMISSING"), EResNotFound);
}
