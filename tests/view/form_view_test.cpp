// The live preview's reading of a form file, headless: a good form is shown, a broken one
// keeps the last good form and names the line and the property or object, a repaired one is
// shown again, and event handlers named by the form are accepted.
#include "form_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "uFMBtn.h"

namespace {

std::string ButtonForm(const std::string& button_lines) {
  return "object Preview: TForm1\n"       // 1
         "  Caption = 'Preview'\n"        // 2
         "  OnDestroy = FormDestroy\n"    // 3
         "  object Button: TFMBtn\n"      // 4
         "    Left = 10\n"                // 5
         + button_lines +                 // 6...
         "  end\n"
         "end\n";
}

class FormViewTest : public ::testing::Test {
 protected:
  // The button class has to be registered before a form text naming TFMBtn is read.
  void SetUp() override { Ufmbtn::Register(); }
  void TearDown() override { std::remove(path_.c_str()); }

  void Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next Poll. Binary mode keeps the line ends as given.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
  }

  const std::string path_ = ::testing::TempDir() + "form_view_test.dfm";
};

TEST_F(FormViewTest, ShowsAFormAndBindsItsHandlersToNothing) {
  Write(ButtonForm("    Caption = 'Go'\n    OnClick = GoClick\n    OnMouseDown = GoDown\n"));
  TFormView view(path_);
  ASSERT_TRUE(view.Poll());
  ASSERT_NE(view.Form(), nullptr);
  EXPECT_FALSE(view.LastError());
  auto* button = static_cast<TFMBtn*>(view.Form()->FindComponent(u"Button"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption.Get(), UnicodeString(u"Go"));
  // Poll compares the file's bytes with those it last saw, so identical content counts as
  // unchanged.
  EXPECT_FALSE(view.Poll()) << "an unchanged file is not read again";
}

struct BrokenCase {
  const char* what;
  std::string button_lines;
  int line;
  // The dotted path expected in `Property`; it stops at the object when the line has no '=' after
  // the name.
  std::string place;
  std::string message_part;
};

TEST_F(FormViewTest, ABrokenFormKeepsTheLastGoodOneAndSaysWhere) {
  const BrokenCase cases[] = {
      {"unknown colour", "    FmBKUpColor = clNoSuch\n", 6, "Preview.Button.FmBKUpColor", "clNoSuch"},
      {"wrong type", "    FmGapH = 'wide'\n", 6, "Preview.Button.FmGapH", "integer"},
      {"unknown property", "    Top = 5\n    FmGapX = 3\n", 7, "Preview.Button.FmGapX", "FmGapX"},
      {"missing '='", "    FmGapH 3\n", 6, "Preview.Button", "'=' expected"},
      {"unterminated string", "    Caption = 'Go\n", 6, "Preview.Button.Caption", "Unterminated string"},
  };
  Write(ButtonForm(""));
  TFormView view(path_);
  view.Poll();
  // The view owns this form. The pointer serves to show that failed readings keep the same object,
  // and it must not be used after the repaired form replaces it.
  TForm* good = view.Form();
  ASSERT_NE(good, nullptr);
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case's text differs from the one before, otherwise Poll would return false.
    Write(ButtonForm(c.button_lines));
    ASSERT_TRUE(view.Poll());
    EXPECT_EQ(view.Form(), good) << "the last good form stays";
    ASSERT_TRUE(view.LastError());
    EXPECT_EQ(view.LastError()->Line, c.line);
    EXPECT_EQ(view.LastError()->Property, c.place);
    EXPECT_NE(view.LastError()->Message.find(c.message_part), std::string::npos) << view.LastError()->Message;
    EXPECT_NE(good->Caption.Get().ToUtf8().find(":" + std::to_string(c.line) + ":"), std::string::npos)
        << "the title says where: " << good->Caption.Get().ToUtf8();
  }
  Write(ButtonForm("    FmGapH = 9\n"));
  ASSERT_TRUE(view.Poll());
  EXPECT_FALSE(view.LastError());
  ASSERT_NE(view.Form(), nullptr);
  // The error title was written to the old form; the rebuilt one takes its caption from the text
  // again.
  EXPECT_EQ(view.Form()->Caption.Get(), UnicodeString(u"Preview")) << "repaired: the form's own title";
  EXPECT_EQ(int(static_cast<TFMBtn*>(view.Form()->FindComponent(u"Button"))->FmGapH), 9);
}

TEST_F(FormViewTest, AnUnknownClassNamesItsObjectsLine) {
  Write("object Preview: TForm\n  object Pad: TNoSuchControl\n  end\nend\n");
  TFormView view(path_);
  view.Poll();
  // No earlier form has been read, so there is none to keep.
  EXPECT_EQ(view.Form(), nullptr);
  ASSERT_TRUE(view.LastError());
  EXPECT_EQ(view.LastError()->Line, 2);
  EXPECT_EQ(view.LastError()->Property, "Preview.Pad");
}

TEST_F(FormViewTest, AMissingFileIsReported) {
  TFormView view(path_ + ".missing");
  // An unreadable file equals the view's initial "nothing seen" state, yet the first Poll returns
  // true because no error is recorded yet.
  EXPECT_TRUE(view.Poll());
  EXPECT_EQ(view.Form(), nullptr);
  ASSERT_TRUE(view.LastError());
  EXPECT_EQ(DescribeFormError("f.dfm", *view.LastError()), "f.dfm: cannot read the file");
}

}  // namespace
