#include "StoredForm.h"

#include <algorithm>

#include "Filer.h"
#include "Streams.h"

TStoredForm::TStoredForm(const std::vector<uint8_t>& bytes, int codePage) : isText_(!IsBinaryForm(bytes)) {
  if (!isText_) {
    binary_ = bytes;
    return;
  }
  binary_ = ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), codePage,
                               marks_);
}

TStoredForm TStoredForm::FromFile(const UnicodeString& fileName, int codePage) {
  return TStoredForm(ReadFileBytes(fileName), codePage);
}

std::string TStoredForm::RootClassName() const { return ReadRootClassName(binary_); }

void TStoredForm::ReadInto(TComponent* root) const {
  TMemoryStream stream(binary_);
  try {
    ReadComponent(stream, root);
  } catch (const EReadError& e) {
    throw InText(e);
  }
}

EReadError TStoredForm::InText(const EReadError& error) const {
  // The marks lie in the order of the binary: the last one at or before the offset is the
  // object or property the offset falls in.
  auto after = std::upper_bound(marks_.begin(), marks_.end(), error.ByteOffset,
                                [](int64_t offset, const TTextMark& mark) { return offset < mark.Offset; });
  if (error.Line > 0 || error.ByteOffset < 0 || after == marks_.begin())
    return EReadError(error.Message, error.Reason, error.Line, error.Column, error.ObjectPath, error.ByteOffset);
  const TTextMark& mark = *(after - 1);
  std::string where = error.ObjectPath.empty() ? "" : "Error reading " + error.ObjectPath + ": ";
  return EReadError("Form text, line " + std::to_string(mark.Line) + ", column " + std::to_string(mark.Column) + ": " +
                        where + error.Reason,
                    error.Reason, mark.Line, mark.Column, error.ObjectPath, error.ByteOffset);
}
