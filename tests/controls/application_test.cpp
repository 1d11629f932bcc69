// The application object: making forms, showing exceptions, running until the main form
// closes; and a form built from its stored description.
#include "FormText.h"
#include "Resources.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

class TProbeForm;
// Declared ahead of the class because its constructor compares `this` with it.
TProbeForm* probe_ref = nullptr;

// Records what its constructor saw; throws when asked to.
class TProbeForm : public TForm {
 public:
  static inline bool fail = false;
  static inline bool saw_itself = false;
  explicit TProbeForm(TComponent* owner) : TForm(owner) {
    // Recorded before the throw, so the failing case can tell that the reference was set first and
    // reset later.
    saw_itself = probe_ref == this;
    if (fail) throw EInvalidOperation(u"constructor failed");
  }
};

class Application_ : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // These statics outlive a test, so whatever the last one left is put back.
    TProbeForm::fail = false;
    TProbeForm::saw_itself = false;
    probe_ref = nullptr;
  }
  void TearDown() override {
    // CreateForm gives its forms to the application, so they can outlast the test body; freeing
    // them lets the next test count components from 0.
    Application->DestroyComponents();
    ControlsTest::TearDown();
  }
};

TEST_F(Application_, CreateFormStoresTheFormBeforeItsConstructorRunsAndMakesTheFirstTheMainForm) {
  Application->CreateForm(&probe_ref);
  ASSERT_NE(probe_ref, nullptr);
  EXPECT_TRUE(TProbeForm::saw_itself);
  EXPECT_EQ(probe_ref->GetOwner(), Application);
  EXPECT_EQ(static_cast<TForm*>(Application->MainForm), probe_ref);
  TProbeForm* first = probe_ref;
  Application->CreateForm(&probe_ref);
  EXPECT_EQ(static_cast<TForm*>(Application->MainForm), first);
  // The second form is still alive, so the null also shows that it does not move up to main form.
  delete first;  // freeing the main form leaves the application without one
  EXPECT_EQ(static_cast<TForm*>(Application->MainForm), nullptr);
}

TEST_F(Application_, ConstructorFailureResetsTheReferenceAndPassesTheExceptionOn) {
  TProbeForm::fail = true;
  // The constructor sees the reference already set and then throws; the checks below show that it
  // was cleared again and that no half-built form stayed with its owner.
  EXPECT_THROW(Application->CreateForm(&probe_ref), EInvalidOperation);
  EXPECT_TRUE(TProbeForm::saw_itself);
  EXPECT_EQ(probe_ref, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_EQ(static_cast<TForm*>(Application->MainForm), nullptr);
}

TEST_F(Application_, ShowExceptionShowsTheMessageCaptionedWithTheTitle) {
  // The application object outlives the test, so its title is kept here and put back at the end.
  const UnicodeString program_title = Application->Title;
  EXPECT_EQ(program_title, u"controls_tests");  // the program's file name
  Application->Title = u"Demo";
  EInvalidOperation e(u"Something broke");
  Application->ShowException(&e);
  try {
    throw 42;  // not an Exception: shown with an empty message
  } catch (...) {
    // Called inside the catch block, while the int is still the current exception; nothing about
    // it is passed along.
    Application->HandleException(nullptr);
  }
  auto& boxes = message_boxes.shown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, u"Demo");
  EXPECT_EQ(boxes[0].text, u"Something broke");
  EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(boxes[1].text, u"");
  EXPECT_EQ(boxes[1].caption, u"Demo");
  Application->Title = program_title;
}

TEST_F(Application_, RunEndsWhenTheMainFormIsClosed) {
  Application->CreateForm(&probe_ref);
  std::vector<TCloseAction> offered;
  probe_ref->OnClose = [&](TObject*, TCloseAction& action) { offered.push_back(action); };
  // Posted before Run, so the message is already waiting when the loop starts; nothing else here
  // would end the loop.
  PostMessageW(probe_ref->Handle, WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated);
  // Closing the main form ends the loop rather than hiding the window, although the action offered
  // was caHide.
  EXPECT_TRUE(IsWindowVisible(probe_ref->Handle));
  EXPECT_EQ(offered, std::vector<TCloseAction>{caHide});
}

// ---- A form built from its stored description ---------------------------------------------

std::vector<std::string> destroy_log;

class TStoredForm : public TForm {
  VCL_CLASS_INFO
 public:
  // Handing the class info to TForm is what makes it look for a stored description; TProbeForm
  // passes only its owner and needs none.
  explicit TStoredForm(TComponent* owner) : TForm(owner, StaticClassInfo()) {
    extra = new TComponent(this);
  }
  void FormDestroy(TObject* sender) {
    destroy_log.push_back(std::string("FormDestroy, components: ") + std::to_string(ComponentCount()) +
                          (sender == this ? ", sender ok" : ""));
  }
  TComponent* extra = nullptr;
};

// Ties names in a description to code: `OnDestroy = FormDestroy` finds its method through the
// table, and the creator function lets the reader make a nested TStoredForm.
const TClassInfo& TStoredForm::StaticClassInfo() {
  static const TMethodInfo methods[] = {PublishedMethod<&TStoredForm::FormDestroy>("FormDestroy")};
  static const TClassInfo info{"TStoredForm", &TForm::StaticClassInfo(), {}, methods,
                               &CreateComponent<TStoredForm>};
  return info;
}

constexpr const char* kStoredForm = R"(object StoredForm: TStoredForm
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 97
  ClientWidth = 246
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 13
end
)";

// Each inner form reads the same resource again: refused, not read until the stack runs out.
TEST_F(Application_, AFormStoredInsideItselfIsRefused) {
  static const std::vector<uint8_t> binary =
      ObjectTextToBinary("object StoredForm: TStoredForm\n  object Inner: TStoredForm\n  end\nend\n");
  RegisterFormResource("TSTOREDFORM", binary.data(), binary.size());
  RegisterClass(TStoredForm::StaticClassInfo());
  TStoredForm* form = nullptr;
  // Caught by hand rather than with EXPECT_THROW, so the message can be checked for the resource's
  // name.
  try {
    Application->CreateForm(&form);
    ADD_FAILURE() << "a form holding itself was read";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message.ToUtf8().find("TSTOREDFORM contains itself"), std::string::npos) << e.Message.ToUtf8();
  }
  EXPECT_EQ(form, nullptr);
}

TEST_F(Application_, FormIsBuiltFromItsStoredDescription) {
  static const std::vector<uint8_t> binary = ObjectTextToBinary(kStoredForm);
  // The test above registers another description under the same name, so when both run in one
  // process the later registration must win.
  RegisterFormResource("TSTOREDFORM", binary.data(), binary.size());
  destroy_log.clear();
  TStoredForm* form = nullptr;
  Application->CreateForm(&form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(UnicodeString(form->Name), UnicodeString(u"StoredForm"));
  EXPECT_EQ(UnicodeString(form->Caption), UnicodeString(u"Form1"));
  EXPECT_EQ(int(form->ClientWidth), 246);
  EXPECT_EQ(int(form->ClientHeight), 97);
  EXPECT_EQ(TColor(form->Color), clBtnFace);
  EXPECT_EQ(int(form->Font->Height), -11);
  EXPECT_EQ(UnicodeString(form->Font->Name), UnicodeString(u"Tahoma"));
  EXPECT_FALSE(form->Visible);

  // A control given to the form follows the form's font.
  auto* button = new TButtonControl(form);
  button->Parent = form;
  EXPECT_EQ(int(button->Font->Height), -11);

  WCHAR title[16] = {};
  // Asking the window itself shows that caption and size reached it, not just the form's
  // properties.
  GetWindowTextW(form->Handle, title, 16);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(title)), u"Form1");
  RECT client;
  GetClientRect(form->Handle, &client);
  EXPECT_EQ(client.right, 246);
  EXPECT_EQ(client.bottom, 97);

  // OnDestroy runs once, bound to the form class's method, before the components go.
  delete form;
  // The 2 are `extra` from the constructor and the button added above; had the components gone
  // first, the count would be lower.
  EXPECT_EQ(destroy_log, std::vector<std::string>{"FormDestroy, components: 2, sender ok"});
}

class TMissingForm : public TForm {
 public:
  explicit TMissingForm(TComponent* owner) : TForm(owner, StaticClassInfo()) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info{"TMissingForm", &TForm::StaticClassInfo()};
    return info;
  }
};

TEST_F(Application_, FormWithoutStoredDescriptionFailsToBeCreated) {
  TMissingForm* form = nullptr;
  // This class passes its class info as TStoredForm does, but no description is registered for it
  // here, so construction fails and leaves neither a reference nor an owned component.
  EXPECT_THROW(Application->CreateForm(&form), EResNotFound);
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace
}  // namespace controls_test
