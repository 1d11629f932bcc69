#include "form_view.h"

#include <any>
#include <cstdio>

#include "Filer.h"
#include "Resources.h"
#include "StoredForm.h"
#include "Streams.h"

namespace {

// Each identifier a binary form sets an object's property to, as a possible event handler:
// the object's class, the property and the identifier.
template <class Visit>
void ForEachHandler(TReader& reader, Visit visit) {
  TFilerFlags flags;
  int childPos = 0;
  reader.ReadPrefix(flags, childPos);
  const std::string objectClass = reader.ReadStr();
  reader.ReadStr();
  while (!reader.EndOfList()) {
    const std::string property = reader.ReadStr();
    if (reader.NextValue() == vaIdent) visit(objectClass, property, reader.ReadIdent());
    else reader.SkipValue();
  }
  reader.ReadListEnd();
  while (!reader.EndOfList()) ForEachHandler(reader, visit);
  reader.ReadListEnd();
}

// Where a form went wrong, for a person editing its text: a byte offset only when there is
// no line, the column only for errors of the text itself.
TFormError FormErrorOf(const EReadError& e) {
  TFormError error{e.Line, e.ObjectPath, e.Reason};
  if (e.Line > 0 && e.ByteOffset < 0) error.Message += " (column " + std::to_string(e.Column) + ")";
  if (e.Line == 0 && e.ByteOffset >= 0) error.Message += " at byte " + std::to_string(e.ByteOffset);
  return error;
}

}  // namespace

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
  TStoredForm stored;
  std::string class_name;
  std::vector<std::string> handler_names;
  std::vector<TMethodInfo> handlers;
  TClassInfo info{};

  explicit Reading(const std::vector<uint8_t>& bytes) : stored(bytes) {
    class_name = stored.RootClassName();
    std::vector<const std::type_info*> signatures;
    TMemoryStream stream(stored.Binary());
    TReader reader(stream);
    reader.ReadSignature();
    ForEachHandler(reader, [&](const std::string& cls, const std::string& prop, const std::string& handler) {
      if (prop.find('.') != std::string::npos) return;
      const TClassInfo* owner = FindClass(cls);
      if (!owner) owner = &TForm::StaticClassInfo();
      const TPropInfo* info = GetPropInfo(*owner, prop);
      if (!info || info->Type->Kind != TTypeKind::Method) return;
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
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(UnicodeString(path_));
  } catch (const Exception&) {
  }
  if (bytes == seen_ && (bytes || error_)) return false;
  seen_ = bytes;
  if (!bytes) {
    Report({0, "", "cannot read the file"});
    return true;
  }
  Show(*bytes);
  return true;
}

void TFormView::Show(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<Reading> reading;
  std::unique_ptr<TForm> form;
  try {
    reading = std::make_unique<Reading>(bytes);
    const std::vector<uint8_t>& binary = reading->stored.Binary();
    RegisterFormResource(reading->class_name.c_str(), binary.data(), binary.size());
    form = std::make_unique<TForm>(nullptr, reading->info);
  } catch (const EReadError& e) {
    if (reading) Report(FormErrorOf(reading->stored.InText(e)));
    else Report(FormErrorOf(e));
    return;
  } catch (const Exception& e) {
    Report({0, "", e.Message.ToUtf8()});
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
