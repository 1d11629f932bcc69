// The entry routine's catch paths: whatever the start-up throws is shown in one error box and
// the program still ends with exit code 0. Without a display the box goes to stderr as
// "caption: text".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int exit_code = -1;
  std::string error_output;
};

Outcome Start(const std::string& program) {
  Outcome run;
  FILE* pipe = popen(("env -u DISPLAY " + program + " 2>&1 >/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) run.error_output += buffer;
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(EntryRoutineTest, AnExceptionIsShownWithItsMessageAndTheExitCodeIsZero) {
  const Outcome run = Start(FAILING_WITH_EXCEPTION);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Lines(run.error_output), 1) << run.error_output;
  EXPECT_NE(run.error_output.find(": The form cannot be read\n"), std::string::npos) << run.error_output;
}

TEST(EntryRoutineTest, AnyOtherThrownObjectIsShownAsAnEmptyMessageAndTheExitCodeIsZero) {
  const Outcome run = Start(FAILING_WITH_OTHER);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Lines(run.error_output), 1) << run.error_output;
  ASSERT_GE(run.error_output.size(), 3u);
  EXPECT_EQ(run.error_output.substr(run.error_output.size() - 3), ": \n") << run.error_output;
}

}  // namespace
