#pragma once
// A stored form as programs and tools load it: from bytes or a file, text or binary (with or
// without the resource header). Text is converted to binary once, remembering where each
// object and property stands, so that an error found while reading the binary names the
// line and column of the text.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes.h"
#include "CodePages.h"
#include "FormText.h"

class TStoredForm {
 public:
  // EReadError, with its line and column, for text that does not convert.
  explicit TStoredForm(const std::vector<uint8_t>& bytes, int codePage = kDefaultCodePage);
  // EFOpenError when the file cannot be read.
  static TStoredForm FromFile(const UnicodeString& fileName, int codePage = kDefaultCodePage);

  bool IsText() const { return isText_; }
  // The binary form: the bytes as given, or the text converted.
  const std::vector<uint8_t>& Binary() const { return binary_; }
  std::string RootClassName() const;
  // Reads the form into `root` (ReadComponent); its errors come placed in the text.
  void ReadInto(TComponent* root) const;
  // `error`, raised while reading Binary(), with the line and column of the text's object or
  // property at its byte offset; as it was when the form is binary or the offset unknown.
  EReadError InText(const EReadError& error) const;

 private:
  bool isText_ = false;
  std::vector<uint8_t> binary_;
  std::vector<TTextMark> marks_;
};
