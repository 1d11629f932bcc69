#pragma once
// The three button faces whose paint is measured, hosted on a shown form: the default 90 x 40
// face, the same with a stretched picture and a 45 degree caption, and a full-HD face. The
// Google Benchmark program and the plain timer that also runs on Windows share them, so both
// sides paint exactly the same faces.
#include <windows.h>

#include <memory>
#include <vector>

#include "Forms.h"
#include "uFMBtn.h"

enum class TFace { Default, PictureAndTurnedCaption, FullHd };

class THostedButton {
 public:
  explicit THostedButton(TFace face);
  THostedButton(const THostedButton&) = delete;
  THostedButton& operator=(const THostedButton&) = delete;
  TFMBtn& Button() { return *button_; }

 private:
  TForm form_{nullptr};
  TBitmap picture_;
  TFMBtn* button_;  // owned by the form
};

// A form of side x side default buttons in a grid, not shown yet.
class TButtonGrid {
 public:
  explicit TButtonGrid(int side);
  TButtonGrid(const TButtonGrid&) = delete;
  TButtonGrid& operator=(const TButtonGrid&) = delete;
  // Shows the form; its paint waits in the queue.
  void Show() { form_.Show(); }
  void SetCaptions(const UnicodeString& caption);

 private:
  TForm form_{nullptr};
  std::vector<TFMBtn*> buttons_;  // owned by the form
};

// Pumps the messages waiting for this thread.
void HandleWaitingMessages();
