#pragma once
// The three button faces whose paint is measured, hosted on a shown form: the default 90 x 40
// face, the same with a stretched picture and a 45 degree caption, and a full-HD face. The
// Google Benchmark program and the plain timer that also runs on Windows share them, so both
// sides paint exactly the same faces.
#include <windows.h>

#include <memory>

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

// Pumps the messages waiting for this thread.
void HandleWaitingMessages();
