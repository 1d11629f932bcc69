#pragma once
// Controls without a window of their own, which paint on their parent's: TGraphicControl and
// TImage, which shows a picture.
#include "Controls.h"

class TGraphicControl : public TControl {
  VCL_CLASS_INFO
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  // WM_PAINT comes from the parent with a device context of the control's size in WParam.
  void WndProc(TMessage& message) override;

 protected:
  // Draws the control on Canvas, whose origin is the control's top left corner.
  virtual void Paint() = 0;

 private:
  TCanvas* canvas_;

 public:
  TProperty<TGraphicControl, TCanvas*, &TGraphicControl::canvas_, nullptr> Canvas{this};
};

// Shows its picture at its top left corner. Without a parent it only holds the picture.
class TImage : public TGraphicControl {
  VCL_CLASS_INFO
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

 protected:
  void Paint() override;

 private:
  TPicture* picture_;
  TPicture* GetPicture() const { return picture_; }
  void SetPicture(TPicture* picture) { picture_->Assign(picture); }
  // Every drawing on the picture's bitmap lands here; without a parent there is nothing to
  // redo (a control's off-screen buffer), and that costs one test.
  void PictureChanged(TObject*) {
    if (Parent) Invalidate();
  }

 public:
  TProperty<TImage, TPicture*, &TImage::GetPicture, &TImage::SetPicture> Picture{this};
};
