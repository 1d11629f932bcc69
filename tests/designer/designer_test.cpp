// The form designer on the headless display: drops from the palette, design names, a click
// that selects and never presses, mouse and keyboard editing on the grid, undo and redo,
// copy and paste as form text, the inspector's rows, and loading.
#include <gtest/gtest.h>

#include <climits>

#include "DesignInspector.h"
#include "Designer.h"
#include "Filer.h"
#include "FormText.h"
#include "Streams.h"
#include "Palette.h"
#include "testing.h"
#include "uFMBtn.h"

namespace {

using w32::testing::Button;

// The starting design of each fixture test. Its 400 by 240 client area leaves room for points such
// as (300, 200) to hit the empty form, and its name Form1 is one that the rename test expects to
// be taken.
const char kBlankForm[] =
    "object Form1: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Caption = 'Form1'\n"
    "  ClientHeight = 240\n"
    "  ClientWidth = 400\n"
    "  Color = clBtnFace\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'Tahoma'\n"
    "  Font.Style = []\n"
    "  OldCreateOrder = False\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "end\n";

// Registers the button and returns its descriptor. It is called from many tests in one process, so
// the size check also shows that registering again adds no second entry. Tests that load forms
// call it just for the registration, which lets the class be found by name. With an empty page,
// at() throws instead of reading past the end.
const TClassInfo& FMBtnClass() {
  Ufmbtn::Register();
  auto classes = PaletteClasses(u"Samples");
  EXPECT_EQ(classes.size(), 1u);
  return *classes.at(0);
}

class Designer : public ::testing::Test {
 protected:
  void SetUp() override {
    w32::testing::use_headless_display();
    // Time comes from the test clock, starting at a fixed value, so the spacing of clicks doesn't
    // depend on the machine's speed.
    w32::testing::set_clock(1000);
    designer = std::make_unique<TFormDesigner>(kBlankForm);
    Settle();
  }
  void TearDown() override {
    // The designer goes first and the messages left by its destruction are handled after it, so
    // none reach the next test.
    designer.reset();
    Settle();
  }
  // A failed ASSERT leaves only this function: the test is marked as failed, but the caller goes
  // on.
  static void Settle() { ASSERT_TRUE(w32::testing::run_until_idle()); }

  POINT OnScreen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(designer->Form()->Handle, &p);
    return p;
  }
  // A drag with the left button from (x0, y0) to (x1, y1) in form coordinates.
  void Drag(int x0, int y0, int x1, int y1) {
    // A second passes before each press, so two clicks at the same spot are not taken for a double
    // click.
    w32::testing::advance_clock(1000);
    w32::testing::move_pointer(OnScreen(x0, y0));
    w32::testing::press(OnScreen(x0, y0));
    Settle();
    // The move goes through the midpoint, so a drag is seen in progress before it reaches its end.
    // For a click all these points coincide and nothing is dragged.
    w32::testing::move_pointer(OnScreen((x0 + x1) / 2, (y0 + y1) / 2));
    w32::testing::move_pointer(OnScreen(x1, y1));
    w32::testing::release(OnScreen(x1, y1));
    Settle();
  }
  void Click(int x, int y) { Drag(x, y, x, y); }
  // Modifiers go down before the key and come up after it, so they are held for the whole stroke.
  // To hold one across a mouse action, tests call key() themselves.
  void Key(UINT vk, std::initializer_list<UINT> held = {}) {
    for (UINT h : held) w32::testing::key(h, true);
    w32::testing::key(vk, true);
    w32::testing::key(vk, false);
    for (UINT h : held) w32::testing::key(h, false);
    Settle();
  }
  // A copy of the form's pixels as they are now.
  std::vector<uint32_t> Pixels() {
    const w32::Surface s = w32::testing::window_pixels(designer->Form()->Handle);
    std::vector<uint32_t> pixels;
    // Rows are copied one at a time through row(y), so nothing here assumes that they lie back to
    // back in memory.
    for (int y = 0; y < s.height; ++y) pixels.insert(pixels.end(), s.row(y), s.row(y) + s.width);
    return pixels;
  }
  // Gives null for a name that is not in the design, which the delete tests rely on. Bounds passes
  // the result straight on, so it needs a name that exists.
  TControl* Named(const char16_t* name) { return designer->FindControl(name); }
  TRect Bounds(const char16_t* name) { return DesignBounds(Named(name)); }
  // Keeps the selection's own order, and the tests compare it in that order.
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (TControl* c : designer->Selection()) names.push_back(c->Name.Get().ToUtf8());
    return names;
  }

  std::unique_ptr<TFormDesigner> designer;
};

using Names = std::vector<std::string>;

// ---- Geometry ------------------------------------------------------------------------------

TEST(DesignGeometry, SnapsToTheNearestGridLineEverywhere) {
  struct Case {
    int value, snapped;
  };
  // Halfway values go to the higher line, below zero too: 4 gives 8, -4 gives 0 and -12 gives -8.
  // The line nearest to INT_MAX would be one above it, which an int cannot hold, so the result is
  // the last line that fits, INT_MAX - 7.
  const Case cases[] = {{0, 0},   {3, 0},    {4, 8},     {11, 8},   {12, 16}, {-3, 0},
                        {-4, 0},  {-5, -8},  {-12, -8},  {-13, -16}, {INT_MAX, INT_MAX - 7}, {INT_MIN, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(SnapToGrid(c.value, 8), c.snapped) << c.value;
}

TEST(DesignGeometry, HandlesSitOnCornersAndEdgeMiddlesAndResizeNeverTurnsInsideOut) {
  const TRect r(10, 20, 100, 60);
  EXPECT_EQ(GrabHandleAt(r, {10, 20}), TGrabHandle::TopLeft);
  // The bottom handle is centred on (55, 60), so this point is two pixels to the right and one
  // below, still inside it and already outside the rectangle.
  EXPECT_EQ(GrabHandleAt(r, {57, 61}), TGrabHandle::Bottom);
  EXPECT_EQ(GrabHandleAt(r, {101, 39}), TGrabHandle::Right);
  EXPECT_EQ(GrabHandleAt(r, {50, 40}), TGrabHandle::None);
  // A handle is 5 by 5 pixels around its point: for the corner (100, 60) it runs from 98 to 102
  // and from 58 to 62, with the right and bottom bounds exclusive.
  EXPECT_EQ(GrabHandleRect(r, TGrabHandle::BottomRight), TRect(98, 58, 103, 63));
  EXPECT_EQ(ResizedBounds(r, TGrabHandle::BottomRight, {120, 64}), TRect(10, 20, 120, 64));
  // The dragged edge stops one pixel before the opposite one: 200 lies beyond the right edge at
  // 100, so left becomes 99. The point's y is ignored for a side handle.
  EXPECT_EQ(ResizedBounds(r, TGrabHandle::Left, {200, 0}), TRect(99, 20, 100, 60));
  EXPECT_EQ(ResizedBounds(r, TGrabHandle::Top, {0, 500}), TRect(10, 59, 100, 60));
}

// ---- Palette, names, design mode --------------------------------------------------------------

TEST_F(Designer, DropsFromThePaletteWithDesignNamesAtConstructorSizeOrDraggedRectangle) {
  const TClassInfo& cls = FMBtnClass();
  // TFont has a class descriptor but cannot be put on a form, so picking it is refused.
  EXPECT_THROW(designer->PickClass(&TFont::StaticClassInfo()), Exception);

  designer->PickClass(&cls);
  // 21 snaps to 24 and 13 to 16; adding the constructor's 90 by 40 gives the right edge 114 and
  // the bottom edge 56, which are not snapped themselves.
  Click(21, 13);  // a click drops at the nearest grid point, at the constructor's size
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(24, 16, 114, 56));
  EXPECT_EQ(designer->PickedClass(), nullptr);  // back to the pointer
  EXPECT_EQ(SelectedNames(), Names{"FMBtn1"});

  designer->PickClass(&cls);
  // Here all four edges snap separately: 150 to 152, 100 to 104 (halfway, so upwards), 261 to 264
  // and 147 to 144.
  Drag(150, 100, 261, 147);
  EXPECT_EQ(Bounds(u"FMBtn2"), TRect(152, 104, 264, 144));

  designer->Select(Named(u"FMBtn1"));
  designer->DeleteSelection();
  // Number 1 became free with the deletion, so it is used again; the next drop finds 1 and 2 taken
  // and gets 3.
  EXPECT_EQ(designer->DropAt(cls, {0, 0})->Name.Get(), u"FMBtn1");  // the first free number
  EXPECT_EQ(designer->DropAt(cls, {0, 0})->Name.Get(), u"FMBtn3");
  for (TControl* c : {Named(u"FMBtn1"), Named(u"FMBtn2")}) EXPECT_TRUE(c->ComponentState.Contains(csDesigning));
}

TEST_F(Designer, ADesignTimeClickSelectsAndNeverPressesLatchesOrClicks) {
  auto* button = dynamic_cast<TFMBtn*>(designer->DropAt(FMBtnClass(), {40, 40}));
  // With latching on, a press that got through to the button would still show after the release,
  // which the last pixel comparison would catch.
  button->FmLatch = true;
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  // Nothing is selected before the click, so the name found afterwards comes from the click. The
  // pictures must match although the selection has changed by then, so the grab handles can't be
  // part of these pixels.
  designer->Select(nullptr);
  Settle();
  const std::string text = designer->FormText();
  const std::vector<uint32_t> before = Pixels();
  // Two empty pictures would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());

  w32::testing::advance_clock(1000);
  w32::testing::press(OnScreen(60, 50));
  Settle();
  EXPECT_EQ(Pixels(), before);  // not pressed
  w32::testing::release(OnScreen(60, 50));
  Settle();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(SelectedNames(), Names{"FMBtn1"});
  EXPECT_EQ(designer->FormText(), text);
  EXPECT_EQ(Pixels(), before);  // not latched
}

TEST_F(Designer, RenameTakesAnUnusedIdentifierAndRefusesTheRestChangingNothing) {
  const TClassInfo& cls = FMBtnClass();
  TControl* first = designer->DropAt(cls, {0, 0});
  designer->DropAt(cls, {100, 0});
  // SetProperty works on the selection, and the second drop has just selected the other button.
  designer->Select(first);
  const std::string text = designer->FormText();
  // In turn: empty, a leading digit, a space, a hyphen, the other button's name, that name in
  // another case, the form's name, and a letter outside ASCII.
  for (const char* bad : {"", "1st", "my button", "FMBtn-1", "FMBtn2", "fmbtn2", "Form1", "Ä"}) {
    // Caught by hand rather than with EXPECT_THROW, because the error must also carry a message to
    // show.
    try {
      designer->SetProperty("Name", bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const Exception& e) {
      EXPECT_FALSE(e.Message.IsEmpty());
    }
    EXPECT_EQ(designer->FormText(), text) << bad;
  }
  designer->SetProperty("Name", "Start_2");
  EXPECT_EQ(first->Name.Get(), u"Start_2");
  designer->Undo();
  EXPECT_NE(Named(u"FMBtn1"), nullptr);
}

// ---- Mouse and keyboard ---------------------------------------------------------------------

TEST_F(Designer, DragsMoveAndResizeOnTheGridUnlessAltIsHeld) {
  const TClassInfo& cls = FMBtnClass();
  designer->DropAt(cls, {16, 16});
  // The drag covers 23 and 11 pixels, which takes the corner from (16, 16) to (39, 27) and then to
  // the grid point (40, 24). The corner is snapped, not the distance.
  Drag(30, 30, 53, 41);  // grabbed inside: the control's corner goes to the nearest grid point
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(40, 24, 130, 64));

  w32::testing::key(VK_MENU, true);
  // With Alt down the 3 and 2 pixels are applied as they are, which leaves the button off the
  // grid.
  Drag(60, 40, 63, 42);
  w32::testing::key(VK_MENU, false);
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(43, 26, 133, 66));

  // Only the dragged corner snaps, 150 to 152 and 75 to 72; left and top keep their off-grid
  // values. The press lies just outside the button and counts because the handle reaches beyond
  // the corner.
  Drag(133, 66, 150, 75);  // the bottom-right handle
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(43, 26, 152, 72));
  EXPECT_EQ(designer->GrabHandles().size(), 8u);
}

TEST_F(Designer, ShiftClickAndRubberBandBuildTheSelection) {
  const TClassInfo& cls = FMBtnClass();
  designer->DropAt(cls, {0, 0});
  designer->DropAt(cls, {100, 0});
  designer->DropAt(cls, {0, 100});
  // A rubber band has to begin on the empty form; a press on a control would move that control
  // instead. Touching is enough: FMBtn2 spans 100 to 190 and 0 to 40, and only its lowest rows lie
  // in the band.
  Drag(300, 200, 95, 30);  // meets FMBtn2 and FMBtn1's right edge (0..90): FMBtn2 only
  EXPECT_EQ(SelectedNames(), Names{"FMBtn2"});
  Drag(300, 60, 85, 5);
  EXPECT_EQ(SelectedNames(), (Names{"FMBtn1", "FMBtn2"}));
  // Handles are offered for a single selected control, not for two.
  EXPECT_TRUE(designer->GrabHandles().empty());

  w32::testing::key(VK_SHIFT, true);
  Click(10, 110);  // adds
  Click(110, 10);  // removes
  w32::testing::key(VK_SHIFT, false);
  EXPECT_EQ(SelectedNames(), (Names{"FMBtn1", "FMBtn3"}));
  Click(300, 200);  // the empty form
  EXPECT_TRUE(designer->Selection().empty());
}

TEST_F(Designer, KeysMoveResizeDeleteUndoAndRedo) {
  const TClassInfo& cls = FMBtnClass();
  designer->DropAt(cls, {16, 16});
  Click(20, 20);
  // From (16, 16, 106, 56), the plain arrows move by one pixel to (17, 17, 107, 57). With Shift
  // they move the right or bottom edge instead: Left narrows to 106, Down lengthens to 58.
  Key(VK_RIGHT);
  Key(VK_DOWN);
  Key(VK_LEFT, {VK_SHIFT});
  Key(VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(17, 17, 106, 58));
  Key(VK_DELETE);
  EXPECT_EQ(Named(u"FMBtn1"), nullptr);
  Key('Z', {VK_CONTROL});
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(17, 17, 106, 58));
  EXPECT_EQ(SelectedNames(), Names{"FMBtn1"});
  // Each key stroke is its own undo step, so this takes back the last lengthening alone. The two
  // redos below then repeat it and the deletion.
  Key('Z', {VK_CONTROL});
  EXPECT_EQ(Bounds(u"FMBtn1"), TRect(17, 17, 106, 57));
  Key('Y', {VK_CONTROL});
  Key('Y', {VK_CONTROL});
  EXPECT_EQ(Named(u"FMBtn1"), nullptr);
}

// ---- Undo, copy and paste, loading -------------------------------------------------------------

TEST_F(Designer, EveryKindOfChangeUndoesToTheStartAndRedoesToTheEnd) {
  const TClassInfo& cls = FMBtnClass();
  std::vector<std::string> texts{designer->FormText()};
  // Makes one change and records the form text after it, so texts[i] is the state after step i and
  // texts[0] the untouched form. A change that leaves the text as it was fails at once, since
  // undoing it could not be observed.
  auto step = [&](auto change) {
    change();
    texts.push_back(designer->FormText());
    ASSERT_NE(texts.back(), texts[texts.size() - 2]);
  };
  step([&] { designer->DropAt(cls, {8, 8}); });
  step([&] { designer->DropInRect(cls, {120, 8, 200, 48}); });
  // This and the next three steps need no selection of their own: the button just dropped is still
  // selected.
  step([&] { designer->MoveSelection(3, 4); });
  step([&] { designer->ResizeSelection(-2, 5); });
  step([&] { designer->SetProperty("Caption", "Go"); });
  step([&] { designer->SetEvent("OnClick", "GoClick"); });
  step([&] { designer->Paste(designer->CopySelection()); });
  step([&] { designer->Rename(designer->Form(), u"MainForm"); });
  // Selecting alone does not alter the text, so it shares a step with the deletion.
  step([&] { designer->Select(Named(u"FMBtn1")); designer->DeleteSelection(); });
  // Nine changes give ten texts, so i runs from 9 down to 1 and compares with the text before.
  // That nothing is left to undo afterwards shows that each change made exactly one undo step.
  for (size_t i = texts.size() - 1; i > 0; --i) {
    designer->Undo();
    EXPECT_EQ(designer->FormText(), texts[i - 1]) << "undo to step " << i - 1;
  }
  EXPECT_FALSE(designer->CanUndo());
  for (size_t i = 1; i < texts.size(); ++i) {
    designer->Redo();
    EXPECT_EQ(designer->FormText(), texts[i]) << "redo to step " << i;
  }
  EXPECT_FALSE(designer->CanRedo());
}

TEST_F(Designer, CopyGivesFormTextAndPasteAddsFreshNamesKeepingHandlers) {
  const TClassInfo& cls = FMBtnClass();
  designer->DropAt(cls, {8, 8});
  designer->SetProperty("FmGapH", "7");
  designer->SetEvent("OnClick", "FMBtn1Click");
  const std::string copied = designer->CopySelection();
  // The button's values after construction that differ from their declared defaults are
  // stored too.
  const std::string head =
      "object FMBtn1: TFMBtn\n"
      "  Left = 8\n"
      "  Top = 8\n"
      "  Width = 90\n"
      "  Height = 40\n"
      "  Font.Charset = DEFAULT_CHARSET\n";
  // Only the beginning is compared; the properties after the font's character set are looked up
  // one by one.
  EXPECT_EQ(copied.substr(0, head.size()), head);
  EXPECT_NE(copied.find("\n  FmGapH = 7\n"), std::string::npos);
  EXPECT_NE(copied.find("\n  OnClick = FMBtn1Click\n"), std::string::npos);
  EXPECT_EQ(copied.substr(copied.size() - 5), "\nend\n");
  designer->Paste(copied);
  // FMBtn1 is still in the design, so the copy takes the next free name and becomes the selection.
  EXPECT_EQ(SelectedNames(), Names{"FMBtn2"});
  auto* pasted = dynamic_cast<TFMBtn*>(Named(u"FMBtn2"));
  EXPECT_EQ(pasted->FmGapH, 7);
  EXPECT_NE(designer->FormText().find("  object FMBtn2: TFMBtn\n    Left = 8\n"), std::string::npos);
  // The handler keeps its name although the button was renamed: both buttons now share
  // FMBtn1Click.
  EXPECT_EQ(std::get<TEventValue>(GetPropValue(pasted, "OnClick")).Method->Name, std::string("FMBtn1Click"));

  const std::string text = designer->FormText();
  // The last two are well-formed text: one names an unknown class, the other fails only at a
  // property value, when its object has already been begun. Neither may leave anything in the
  // design.
  for (const char* bad : {"", "hello", "object X: TNoSuchClass\nend\n", "object X: TFMBtn\n  FmGapH = 'a'\nend\n"}) {
    EXPECT_THROW(designer->Paste(bad), Exception) << bad;
    EXPECT_EQ(designer->FormText(), text) << bad;
  }
}

TEST_F(Designer, AFormThatCannotBeLoadedIsRefusedAndTheDesignStays) {
  designer->DropAt(FMBtnClass(), {8, 8});
  const std::string text = designer->FormText();
  // In turn: text that breaks off at a value, a root that is not a form, and well-formed text with
  // a width that is refused.
  for (const char* bad : {"object Form1: TForm\n  ClientWidth = \n", "object P: TFMBtn\nend\n",
                          "object Form1: TForm\n  object B: TFMBtn\n    Width = 100000\n  end\nend\n"}) {
    EXPECT_THROW(designer->Load(bad), Exception) << bad;
    EXPECT_EQ(designer->FormText(), text) << bad;
  }
  // Handlers named in a stored form are kept, though no code stands behind them.
  const std::string stored =
      "object Form1: TForm\n  Caption = 'X'\n  OnCreate = FormCreate\n"
      "  object Go: TFMBtn\n    OnClick = GoClick\n  end\nend\n";
  designer->Load(stored);
  EXPECT_NE(designer->FormText().find("    OnClick = GoClick\n"), std::string::npos);
  EXPECT_NE(designer->FormText().find("  OnCreate = FormCreate\n"), std::string::npos);
  // Loading is a single undo step: one undo brings back the whole design that it replaced.
  designer->Undo();
  EXPECT_EQ(designer->FormText(), text);
}

// The designer loads a stored form as programs do: text, or binary with or without the
// resource header; an error found in what the text became names the text's line.
TEST_F(Designer, LoadsTextOrBinaryFormsAndPlacesTheirErrorsInTheText) {
  FMBtnClass();
  const std::vector<uint8_t> binary =
      ObjectTextToBinary("object Form1: TForm\n  object Go: TFMBtn\n    FmGapH = 6\n  end\nend\n");
  for (const std::vector<uint8_t>& bytes : {binary, WithResourceHeader(binary)}) {
    // The bytes travel in a string built from a range, because binary form data can contain zero
    // bytes that would end a C string.
    designer->Load(std::string(bytes.begin(), bytes.end()));
    auto* go = dynamic_cast<TFMBtn*>(Named(u"Go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->FmGapH, 6);
  }
  try {
    designer->Load("object Form1: TForm\n  object Go: TFMBtn\n    FmLatch = Maybe\n  end\nend\n");
    ADD_FAILURE() << "loaded";
  } catch (const EReadError& e) {
    // The offending value is on the third line of the text, and the path leads from the form
    // through the button to the property.
    EXPECT_EQ(e.Line, 3);
    EXPECT_EQ(e.ObjectPath, "Form1.Go.FmLatch");
  }
}

TEST(PlainForm, KeepsTheHandlerNamesOfItsStoredFormBoundToNothing) {
  FMBtnClass();
  // Reads the text into a plain form, with no designer involved, by way of the binary format. The
  // form is held by a unique_ptr from the start, so it is freed when reading raises, as the last
  // check here expects.
  auto read = [](const std::string& text) {
    auto form = std::make_unique<TForm>(nullptr);
    TMemoryStream stream(ObjectTextToBinary(text));
    ReadComponent(stream, form.get());
    return form;
  };
  const std::string text = "object Form1: TForm\n  OnCreate = FormCreate\n  object B: TFMBtn\n    OnClick = BClick\n"
                           "    OnMouseUp = BUp\n  end\nend\n";
  auto form = read(text);
  auto* b = dynamic_cast<TFMBtn*>(form->FindComponent(u"B"));
  b->OnClick(b);  // runs nothing
  TMemoryStream stored;
  WriteComponent(stored, form.get());
  // The form is written out and turned back into text, so the names must survive both reading and
  // writing. Single lines are searched for because other properties may be stored too.
  const std::string again = ObjectBinaryToText(stored.Bytes());
  for (const char* line : {"  OnCreate = FormCreate\n", "    OnClick = BClick\n", "    OnMouseUp = BUp\n"})
    EXPECT_NE(again.find(line), std::string::npos) << line;
  // One name cannot stand for handlers of two kinds of event.
  EXPECT_THROW(read("object Form1: TForm\n  object B: TFMBtn\n    OnClick = X\n    OnMouseUp = X\n  end\nend\n"),
               EReadError);
}

// ---- The inspector ----------------------------------------------------------------------------

const TInspectorRow* Row(const std::vector<TInspectorRow>& rows, const std::string& name) {
  // The result points into the list, so it is valid only as long as that list is; null means that
  // there is no such row.
  for (const TInspectorRow& r : rows)
    if (r.Name == name) return &r;
  return nullptr;
}

TEST_F(Designer, InspectorListsPropertiesAlphabeticallyWithEditorsAndBoldForStoredValues) {
  designer->DropAt(FMBtnClass(), {8, 8});
  designer->SetProperty("FmGapH", "6");
  designer->SetProperty("Font.Style", "[fsBold]");
  const auto rows = InspectorRows(designer->Form(), {designer->Selection()[0]}, false);
  // The strict comparison ignores case and also rules out two rows of the same name.
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(strcasecmp(rows[i - 1].Name.c_str(), rows[i].Name.c_str()), 0) << rows[i].Name;
  struct Case {
    const char* name;
    TEditorKind editor;
    const char* value;
    bool stored;
  };
  // Stored does not mean changed by the user: FmGapV was not touched here, yet it counts, as its
  // value after construction differs from the declared default. Name does not count, since the
  // form text carries it in the object's heading line.
  const Case cases[] = {
      {"Caption", TEditorKind::String, "FmBtn", true},   {"FmGapH", TEditorKind::Integer, "6", true},
      {"FmGapV", TEditorKind::Integer, "5", true},         {"FmTextPos", TEditorKind::Enumeration, "btp_mm", false},
      {"FmLatch", TEditorKind::Boolean, "False", false},   {"FmBKUpColor", TEditorKind::Colour, "clBtnFace", true},
      {"FmEdgeColorTop", TEditorKind::Colour, "clSilver", true},
      {"FmTextRatAng_Deg", TEditorKind::Float, "0", false}, {"FmPreProcess", TEditorKind::Boolean, "False", false}, {"FmPicture", TEditorKind::Picture, "(None)", false},
      {"Font", TEditorKind::Group, "(TFont)", true},        {"Font.Style", TEditorKind::Set, "[fsBold]", true},
      {"Anchors", TEditorKind::Set, "[akLeft,akTop]", false}, {"Name", TEditorKind::String, "FMBtn1", false},
      {"PopupMenu", TEditorKind::Component, "", false},    {"Left", TEditorKind::Integer, "8", true},
  };
  for (const Case& c : cases) {
    const TInspectorRow* row = Row(rows, c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->Editor, c.editor) << c.name;
    EXPECT_EQ(row->Value, c.value) << c.name;
    EXPECT_EQ(row->Stored, c.stored) << c.name;
  }
  EXPECT_EQ(Row(rows, "OnClick"), nullptr);
  // The last argument chooses events instead of properties. The temporary list lives until the end
  // of this statement, long enough for the row to be read.
  EXPECT_EQ(Row(InspectorRows(designer->Form(), {designer->Selection()[0]}, true), "OnClick")->Editor,
            TEditorKind::Event);
  // The form selected: its own properties.
  const auto form_rows = InspectorRows(designer->Form(), {designer->Form()}, false);
  EXPECT_EQ(Row(form_rows, "Caption")->Value, "Form1");
  EXPECT_TRUE(Row(form_rows, "Caption")->Stored);
  EXPECT_EQ(Row(form_rows, "FmGapH"), nullptr);
}

TEST_F(Designer, ASelectionOfSeveralSharesItsCommonPropertiesAndTakesAChangeTogether) {
  const TClassInfo& cls = FMBtnClass();
  designer->DropAt(cls, {8, 8});
  designer->DropAt(cls, {8, 80});
  // The rectangle covers the whole client area, so both buttons are selected.
  designer->SelectInRect({0, 0, 400, 240}, false);
  auto rows = InspectorRows(designer->Form(),
                            {designer->Selection().begin(), designer->Selection().end()}, false);
  // A name must be unique, so it is not offered for two controls. Top differs (8 and 80) and is
  // shown as mixed with an empty value; Left is 8 for both and is shown.
  EXPECT_EQ(Row(rows, "Name"), nullptr);
  EXPECT_TRUE(Row(rows, "Top")->Mixed);
  EXPECT_EQ(Row(rows, "Top")->Value, "");
  EXPECT_EQ(Row(rows, "Left")->Value, "8");

  designer->SetProperty("FmBKUpColor", "clYellow");
  designer->SetEvent("OnClick", "AnyClick");
  for (const char16_t* name : {u"FMBtn1", u"FMBtn2"}) {
    EXPECT_EQ(dynamic_cast<TFMBtn*>(Named(name))->FmBKUpColor, clYellow);
  }
  const std::string text = designer->FormText();
  // In turn: letters after a number, a number too large for 32 bits, an unknown identifier, a
  // malformed colour, a width that is refused, and an unknown property. The text is compared after
  // each, so neither button may have taken the value.
  for (auto [path, value] : {std::pair{"FmGapH", "12abc"}, {"FmGapH", "99999999999"}, {"FmTextPos", "middle"},
                             {"FmBKUpColor", "#12345"}, {"Width", "5000"}, {"NoSuch", "1"}}) {
    EXPECT_THROW(designer->SetProperty(path, value), Exception) << path << " " << value;
    EXPECT_EQ(designer->FormText(), text) << path << " " << value;
  }
  EXPECT_THROW(designer->SetEvent("OnClick", "2nd"), Exception);
  // This depends on the SetEvent call above, which tied AnyClick to the kind of handler that
  // OnClick takes.
  EXPECT_THROW(designer->SetEvent("OnMouseDown", "AnyClick"), Exception);  // another signature
  EXPECT_EQ(designer->FormText(), text);
}

}  // namespace
