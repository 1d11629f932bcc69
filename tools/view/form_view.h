#pragma once
// The live preview behind fmbtn-view: a stored form shown as a real window, built again from
// the file each time the file changes. A form that does not read leaves the last good one on
// screen, with the error in its title.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Forms.h"

// Where a form text went wrong, for a person to find it.
struct TFormError {
  int Line = 0;          // 1-based; 0 when the text gives no line
  std::string Property;  // the property or object being read ("Form1.Button.FmGapH"), or empty
  std::string Message;   // what went wrong, as the reader said it
};

// "FILE:LINE: Form1.Button.FmGapH: message", the form of compiler diagnostics.
std::string DescribeFormError(const std::string& file, const TFormError& error);

class TFormView {
 public:
  explicit TFormView(std::string path);
  ~TFormView();

  // Reads the file again if it changed since the last look. True when it changed.
  bool Poll();
  // The form on screen, if any form has read yet.
  TForm* Form() const { return form_.get(); }
  // The error of the last reading, if it failed.
  const std::optional<TFormError>& LastError() const { return error_; }

 private:
  void Show(const std::vector<uint8_t>& bytes);
  void Report(const TFormError& error);

  std::string path_;
  std::optional<std::vector<uint8_t>> seen_;  // the file's content at the last look
  std::unique_ptr<TForm> form_;
  std::optional<TFormError> error_;
  // Each reading's class description and binary form; the form on screen refers to them.
  struct Reading;
  std::unique_ptr<Reading> reading_;
};
