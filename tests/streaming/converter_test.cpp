// The fmbtn-form program: both directions, and its exit codes on bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FormText.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

std::string Dir() { return ::testing::TempDir(); }

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the converter; its exit code, or -1 when it did not exit normally (a crash).
int Convert(const std::string& args) {
  std::string command = std::string("\"") + FORM_TOOL_PATH + "\" " + args + " 2>" + Dir() + "fmbtn-form.err";
  int status = std::system(command.c_str());
#ifdef _WIN32
  return status;
#else
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace

TEST(ConverterTest, ConvertsBothWays) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Caption = 'Form1'\n"
      "  Font.Style = [fsBold]\n"
      "  OnDestroy = FormDestroy\n"
      "end\n";
  WriteFile(Dir() + "in.dfm", text);
  ASSERT_EQ(Convert(Dir() + "in.dfm " + Dir() + "out.bin"), 0);
  std::string binary = ReadFile(Dir() + "out.bin");
  EXPECT_EQ(std::vector<uint8_t>(binary.begin(), binary.end()), ObjectTextToBinary(text));
  ASSERT_EQ(Convert(Dir() + "out.bin " + Dir() + "back.dfm"), 0);
  EXPECT_EQ(ReadFile(Dir() + "back.dfm"), text);
}

TEST(ConverterTest, BadInputExitsWithAMessage) {
  WriteFile(Dir() + "bad.dfm", "object Form1: TForm1\n  Caption = 'Form1\nend\n");
  WriteFile(Dir() + "bad.bin", std::string("TPF0\x06TForm1\x05" "Form1\x07" "Caption\x0C\xFF\xFF\xFF\x7F", 30));
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {Dir() + "bad.dfm " + Dir() + "x", 1, "line 2"},
      {Dir() + "bad.bin " + Dir() + "x", 1, "runs past the end"},
      {Dir() + "missing.dfm " + Dir() + "x", 1, "Cannot open"},
      {Dir() + "in.dfm " + Dir() + "no/such/dir/x", 1, "Cannot create"},
      {"only-one-argument", 2, "usage"},
  };
  WriteFile(Dir() + "in.dfm", "object Form1: TForm1\nend\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Convert(c.args), c.exitCode);
    EXPECT_NE(ReadFile(Dir() + "fmbtn-form.err").find(c.says), std::string::npos);
  }
}

// Every form of the layout fixtures: text -> binary -> the same text, and that binary ->
// text -> the same bytes.
TEST(ConverterTest, RoundTripsAreExact) {
  for (const char* name : {"floats", "typed-numbers", "long-strings", "apostrophes", "binary-data", "utf8-names"}) {
    SCOPED_TRACE(name);
    std::string form = std::string(LAYOUT_FIXTURES_DIR) + "/" + name + ".dfm";
    ASSERT_EQ(Convert(form + " " + Dir() + "form.bin"), 0);
    ASSERT_EQ(Convert(Dir() + "form.bin " + Dir() + "form.dfm"), 0);
    EXPECT_EQ(ReadFile(Dir() + "form.dfm"), ReadFile(form));
    ASSERT_EQ(Convert(Dir() + "form.dfm " + Dir() + "again.bin"), 0);
    EXPECT_EQ(ReadFile(Dir() + "again.bin"), ReadFile(Dir() + "form.bin"));
  }
}
