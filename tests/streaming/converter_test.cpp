// The fmbtn-form program: both directions, and its exit codes on bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FormText.h"

#ifdef _WIN32
#include <windows.h>
#else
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

// Runs the converter with its errors in fmbtn-form.err; its exit code, or -1 when it did not
// exit normally (a crash) or could not be started.
#ifdef _WIN32
// Started directly, not through the shell: under Wine on an emulated processor each process
// costs seconds.
int Convert(const std::string& args) {
  std::string commandLine = std::string("\"") + FORM_TOOL_PATH + "\" " + args;
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE errors = CreateFileA((Dir() + "fmbtn-form.err").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (errors == INVALID_HANDLE_VALUE) return -1;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = errors;
  PROCESS_INFORMATION process = {};
  BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(errors);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  BOOL known = GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return known ? static_cast<int>(exitCode) : -1;
}
#else
int Convert(const std::string& args) {
  std::string command = std::string("\"") + FORM_TOOL_PATH + "\" " + args + " 2>" + Dir() + "fmbtn-form.err";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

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
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadFile(Dir() + "back.dfm"), crlf);  // as the IDE writes text
  ASSERT_EQ(Convert("--eol lf " + Dir() + "out.bin " + Dir() + "back.dfm"), 0);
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
      {"--codepage 65001 " + Dir() + "in.dfm " + Dir() + "x", 2, "usage"},
      {"--to text --resource-header " + Dir() + "in.dfm " + Dir() + "x", 2, "usage"},
      {"--to binary --eol lf " + Dir() + "in.dfm " + Dir() + "x", 2, "usage"},
      {"--codepage 932 " + Dir() + "broken-932.dfm " + Dir() + "x", 1, "line 2, column 1: Text is neither UTF-8 nor"},
  };
  // A lead byte of Shift-JIS with no trail byte after it.
  WriteFile(Dir() + "broken-932.dfm", "object Form1: TForm1\n  Caption = '\x83'\nend\n");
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
    ASSERT_EQ(Convert("--eol lf " + Dir() + "form.bin " + Dir() + "form.dfm"), 0);
    EXPECT_EQ(ReadFile(Dir() + "form.dfm"), ReadFile(form));
    ASSERT_EQ(Convert(Dir() + "form.dfm " + Dir() + "again.bin"), 0);
    EXPECT_EQ(ReadFile(Dir() + "again.bin"), ReadFile(Dir() + "form.bin"));
  }
}

// Each form file under files/ through every mode: text keeps its line ends and mark, binary
// its resource header; ANSI text keeps its bytes in the binary's 8-bit strings, and its
// characters, read in its code page, in the text written (the .expected files).
TEST(ConverterTest, FormFilesThroughEveryMode) {
  struct Case {
    const char* file;
    const char* options;   // the code page
    const char* text;      // what --to text writes
    const char* kept;      // bytes the binary holds as they are in the file
  };
  const Case cases[] = {
      {"ansi-1252.dfm", "", "ansi-1252.expected.dfm", "(gesch\xE4tzt) \x80 5"},
      {"ansi-1251.dfm", "--codepage 1251", "ansi-1251.expected.dfm", "\xCF\xF0\xE8\xE2\xE5\xF2, \xAB\xBB"},
      {"ansi-932.dfm", "--codepage 932", "ansi-932.expected.dfm", "\x83\x65\x83\x58\x83\x67\x83\x5C"},
      {"crlf.dfm", "", "crlf.dfm", ""},
      {"lf.dfm", "", "lf.dfm", ""},
      {"bom-ascii.dfm", "", "bom-ascii.dfm", ""},
      {"bom-ascii-crlf.dfm", "", "bom-ascii-crlf.dfm", ""},
      {"utf8-raw.dfm", "", "utf8-raw.expected.dfm", ""},
      {"header-1251.bin", "--codepage 1251", "header-1251.expected.dfm", "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"bare.bin", "", "bare.expected.dfm", "Gr\xF6\xDF" "e"},
  };
  const std::string files = std::string(FORM_FILES_DIR) + "/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string in = files + c.file, options = std::string(c.options) + " ";
    const std::string original = ReadFile(in);
    const bool binaryIn = original.compare(0, 4, "TPF0") == 0 || original[0] == '\xFF';
    const std::string expectedText = ReadFile(files + c.text);
    ASSERT_FALSE(expectedText.empty());

    ASSERT_EQ(Convert(options + "--to text " + in + " " + Dir() + "text.dfm"), 0);
    EXPECT_EQ(ReadFile(Dir() + "text.dfm"), expectedText);

    ASSERT_EQ(Convert(options + "--to binary " + in + " " + Dir() + "form.bin"), 0);
    const std::string binary = ReadFile(Dir() + "form.bin");
    if (binaryIn) {
      EXPECT_EQ(binary, original);
    }
    EXPECT_NE(binary.find(c.kept), std::string::npos);

    // Without --to the other format: the same binary, or the same text.
    ASSERT_EQ(Convert(options + in + " " + Dir() + "other"), 0);
    EXPECT_EQ(ReadFile(Dir() + "other"), binaryIn ? expectedText : binary);

    // Binary -> text -> binary: the same stream, with the header when asked for.
    ASSERT_EQ(Convert(options + Dir() + "form.bin " + Dir() + "back.dfm"), 0);
    ASSERT_EQ(Convert(options + "--resource-header " + Dir() + "back.dfm " + Dir() + "again.bin"), 0);
    const std::string again = ReadFile(Dir() + "again.bin");
    EXPECT_EQ(again.substr(again.find("TPF0")), binary.substr(binary.find("TPF0")));
    if (original[0] == '\xFF') {
      EXPECT_EQ(again, original);
    }
  }
}
