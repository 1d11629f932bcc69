/*
 * Sets up the forms whose buttons get painted for measurement. A lone button is pumped and painted
 * once in its constructor, so a caller's first paint is not its first; a grid stays hidden until
 * its caller shows it and pumps the messages.
 */
#include "paint_faces.h"

#ifndef _WIN32
#include "testing.h"
#endif

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

THostedButton::THostedButton(TFace face) {
#ifndef _WIN32
  w32::testing::use_headless_display();
#endif
  const int width = face == TFace::FullHd ? 1920 : 90;
  const int height = face == TFace::FullHd ? 1080 : 40;
  form_.ClientWidth = width;
  form_.ClientHeight = height;
  form_.Show();
  button_ = new TFMBtn(&form_);
  button_->Parent = &form_;
  button_->Width = width;
  button_->Height = height;
  if (face == TFace::PictureAndTurnedCaption) {
    picture_.Width = 32;
    picture_.Height = 32;
    // Diagonal stripes four pixels wide: in row 0, x from 0 to 3 is red and 4 to 7 fuchsia, the
    // colour made transparent below.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) picture_.Canvas->Pixels[x][y] = (x + y) % 8 < 4 ? clRed : clFuchsia;
    button_->FmPicture = &picture_;
    button_->FmBkTransparentColor = clFuchsia;
    button_->FmTextRatAng_Deg = 45;
  }
  HandleWaitingMessages();
  button_->fnRender();  // warm: buffers sized, font matched
}

TButtonGrid::TButtonGrid(int side) {
#ifndef _WIN32
  w32::testing::use_headless_display();
#endif
  form_.ClientWidth = side * 90;
  form_.ClientHeight = side * 40;
  for (int i = 0; i < side * side; ++i) {
    auto* button = new TFMBtn(&form_);
    button->Parent = &form_;
    // Filled row by row: with side 10, button 23 takes column 3 of row 2, at (270, 80).
    button->SetBounds(i % side * 90, i / side * 40, 90, 40);
    buttons_.push_back(button);
  }
}

void TButtonGrid::SetCaptions(const UnicodeString& caption) {
  for (TFMBtn* button : buttons_) button->Caption = caption;
}
