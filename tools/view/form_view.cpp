#include "form_view.h"

#include <any>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Filer.h"
#include "FormText.h"
#include "Resources.h"
#include "Streams.h"

namespace {

std::string Trim(std::string_view s) {
  const char* space = " \t\r";
  size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(space) - first + 1));
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The qualified name at the start of `line` ("Font.Height" in "Font.Height = -11") when the
// line assigns a property; empty otherwise.
std::string AssignedName(const std::string& line) {
  size_t end = 0;
  while (end < line.size() && (IsIdentChar(line[end]) || line[end] == '.')) ++end;
  if (end == 0) return {};
  size_t eq = line.find_first_not_of(' ', end);
  return eq != std::string::npos && line[eq] == '=' ? line.substr(0, end) : std::string();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Walks a form text line by line, keeping the names and classes of the objects it is in.
// Visits each object's line (with an empty property) and each line that sets a property.
template <class Visit>
void WalkFormText(const std::string& text, Visit visit) {
  struct Object {
    std::string name, cls;
  };
  std::vector<Object> objects;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string line = Trim(raw);
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if ((words[0] == "object" || words[0] == "inherited" || words[0] == "inline") && words.size() >= 3) {
      std::string name = words[1];
      if (!name.empty() && name.back() == ':') name.pop_back();
      std::string path;
      for (const Object& o : objects) path += o.name + ".";
      objects.push_back({name, words[2]});
      visit(number, path + name, words[2], std::string(), line);
    } else if (words[0] == "item") {
      objects.push_back({"item", ""});
    } else if (words[0] == "end" && !objects.empty()) {
      objects.pop_back();
    } else if (std::string prop = AssignedName(line); !prop.empty()) {
      std::string path;
      for (const Object& o : objects) path += o.name + ".";
      visit(number, path + prop, objects.empty() ? std::string() : objects.back().cls, prop, line);
    }
  }
}

// The line of the text that holds the object or sets the property at `path`; 0 when none does.
int LineOfPath(const std::string& text, const std::string& path) {
  int found = 0;
  WalkFormText(text, [&](int line, const std::string& at, const std::string&, const std::string&,
                         const std::string&) {
    if (!found && at == path) found = line;
  });
  return found;
}

std::string PathOnLine(const std::string& text, int line) {
  std::string found;
  WalkFormText(text, [&](int at, const std::string& path, const std::string&, const std::string&,
                         const std::string&) {
    if (at == line) found = path;
  });
  return found;
}

std::vector<uint8_t> ToBinaryForm(const std::string& form) {
  if (form.compare(0, 4, "TPF0") == 0) return std::vector<uint8_t>(form.begin(), form.end());
  return ObjectTextToBinary(form);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TFormError LocateFormError(const std::string& text, const std::string& message) {
  TFormError error;
  error.Message = message;
  int line = 0, column = 0, used = 0;
  if (std::sscanf(message.c_str(), "Form text, line %d, column %d: %n", &line, &column, &used) == 2 && used > 0) {
    error.Line = line;
    error.Message = message.substr(size_t(used)) + " (column " + std::to_string(column) + ")";
    error.Property = PathOnLine(text, line);
    return error;
  }
  // "Error reading PATH: ..." or "Error reading PATH (byte N): ...", nested once per level.
  static const std::string kPrefix = "Error reading ";
  std::string rest = message;
  while (rest.compare(0, kPrefix.size(), kPrefix) == 0) {
    size_t end = rest.find_first_of(" :", kPrefix.size());
    if (end == std::string::npos) break;
    error.Property = rest.substr(kPrefix.size(), end - kPrefix.size());
    size_t colon = rest.find(": ", end);
    if (colon == std::string::npos) break;
    rest = rest.substr(colon + 2);
  }
  error.Message = rest;
  if (!error.Property.empty()) error.Line = LineOfPath(text, error.Property);
  // A byte offset into the binary form means nothing to someone editing the text.
  if (size_t at = error.Message.rfind(" at byte "); error.Line > 0 && at != std::string::npos)
    error.Message.erase(at);
  return error;
}

std::string DescribeFormError(const std::string& file, const TFormError& error) {
  std::string where = file;
  if (error.Line > 0) where += ":" + std::to_string(error.Line);
  if (!error.Property.empty()) where += ": " + error.Property;
  return where + ": " + error.Message;
}

// One reading of the file: the form's class, described at run time from the text (its name,
// and one published method per event handler the text names, which does nothing in the
// preview), and the binary form the class reads as its stored description.
struct TFormView::Reading {
  std::string class_name;
  std::vector<uint8_t> binary;
  std::vector<std::string> handler_names;
  std::vector<TMethodInfo> handlers;
  TClassInfo info{};

  explicit Reading(const std::string& text) {
    binary = ToBinaryForm(text);
    class_name = ReadRootClassName(binary);
    std::vector<const std::type_info*> signatures;
    WalkFormText(text, [&](int, const std::string&, const std::string& cls, const std::string& prop,
                           const std::string& line) {
      if (prop.empty() || prop.find('.') != std::string::npos) return;
      const TClassInfo* owner = FindClass(cls);
      if (!owner) owner = &TForm::StaticClassInfo();
      const TPropInfo* info = GetPropInfo(*owner, prop);
      if (!info || info->Type->Kind != TTypeKind::Method) return;
      std::string handler = Trim(line.substr(line.find('=') + 1));
      if (handler.empty() || handler == "nil") return;
      for (const std::string& known : handler_names)
        if (known == handler) return;
      handler_names.push_back(handler);
      signatures.push_back(info->Type->Signature);
    });
    for (size_t i = 0; i < handler_names.size(); ++i)
      handlers.push_back({handler_names[i].c_str(), signatures[i], [](TObject*) { return std::any(); }});
    info = TClassInfo{class_name.c_str(), &TForm::StaticClassInfo(), {}, handlers, nullptr};
  }
};

TFormView::TFormView(std::string path) : path_(std::move(path)) {}

TFormView::~TFormView() {
  form_.reset();
  reading_.reset();
}

bool TFormView::Poll() {
  std::optional<std::string> text = ReadWholeFile(path_);
  if (text == seen_ && (text || error_)) return false;
  seen_ = text;
  if (!text) {
    Report({0, "", "cannot read the file"});
    return true;
  }
  Show(*text);
  return true;
}

void TFormView::Show(const std::string& text) {
  std::unique_ptr<Reading> reading;
  std::unique_ptr<TForm> form;
  try {
    reading = std::make_unique<Reading>(text);
    RegisterFormResource(reading->class_name.c_str(), reading->binary.data(), reading->binary.size());
    form = std::make_unique<TForm>(nullptr, reading->info);
  } catch (const Exception& e) {
    Report(LocateFormError(text, e.Message.ToUtf8()));
    return;
  }
  form->OnClose = [](TObject*, TCloseAction&) { PostQuitMessage(0); };
  if (form->Caption.Get().IsEmpty()) form->Caption = UnicodeString("fmbtn-view: " + path_);
  form->Show();
  form_ = std::move(form);  // the old form goes, then the reading it was built from
  reading_ = std::move(reading);
  error_.reset();
}

void TFormView::Report(const TFormError& error) {
  error_ = error;
  const std::string description = DescribeFormError(path_, error);
  std::fprintf(stderr, "fmbtn-view: %s\n", description.c_str());
  std::fflush(stderr);
  if (form_) form_->Caption = UnicodeString("fmbtn-view: " + description);
}
