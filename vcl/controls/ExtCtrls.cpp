/*
 * Paints controls that have no window: WndProc lends the device context that comes with WM_PAINT
 * to the control's canvas for the length of one Paint call, and TImage uses that call to draw its
 * picture.
 */
#include "ExtCtrls.h"

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info{"TGraphicControl", &TControl::StaticClassInfo()};
  return info;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(new TCanvas()) {}

TGraphicControl::~TGraphicControl() { delete canvas_; }

void TGraphicControl::WndProc(TMessage& message) {
  // A WM_PAINT without a device context has nothing to draw on and takes the base class's path.
  if (message.Msg != WM_PAINT || !message.WParam) return TControl::WndProc(message);
  struct TCanvasScope {
    TCanvas* canvas;
    TCanvasScope(TCanvas* c, HDC dc) : canvas(c) { canvas->Handle = dc; }
    // Runs even when Paint throws, so the canvas does not keep a context that belongs to the
    // sender.
    ~TCanvasScope() { canvas->Handle = nullptr; }
  } scope(canvas_, reinterpret_cast<HDC>(message.WParam));
  Paint();
}

const TClassInfo& TImage::StaticClassInfo() {
  static const TPropInfo props[] = {
      ControlProp("Align"),       ControlProp("Anchors"),     ControlProp("Enabled"),
      ControlProp("Visible"),     Published<&TImage::Picture>("Picture"),
      ControlProp("OnClick"),     ControlProp("OnMouseDown"), ControlProp("OnMouseMove"),
      ControlProp("OnMouseUp"),
  };
  static const TClassInfo info{"TImage", &TGraphicControl::StaticClassInfo(), props, {}, &CreateComponent<TImage>};
  return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture()) {
  picture_->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(Left, Top, 105, 105);
}

TImage::~TImage() { delete picture_; }

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic;
  // A picture with no graphic, or an empty one, draws nothing.
  if (graphic && !graphic->Empty) Canvas->Draw(0, 0, graphic);
}
