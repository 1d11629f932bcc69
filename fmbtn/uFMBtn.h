#pragma once
// TFMBtn: a push button that paints its whole face itself. Two frames with one colour per
// side, four bevel bands between them, a stretched picture with a transparent colour and a
// caption anchored on a 3 x 3 grid and turned by any angle; momentary or latching.
// Everything is composed on an off-screen bitmap and copied to the window in one step.
#include <windows.h>

#include <cstdint>

#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "Palette.h"
#include "StdCtrls.h"

// Caption anchor on a 3 x 3 grid: value = row * 3 + column.
enum eBtnTextPos : int32_t { btp_tl, btp_tm, btp_tr, btp_ml, btp_mm, btp_mr, btp_bl, btp_bm, btp_br };
// Side of a frame; the index of every four-colour set.
enum eBtnBev : int32_t { bbv_top, bbv_left, bbv_bottom, bbv_right };
// Which frame; the index of the frame widths and the row of the frame colours.
enum eBtnFram : int32_t { bfr_outer, bfr_inner };
enum eBtnStatus : int32_t { bst_up, bst_down };

VCL_ENUM_TYPE(eBtnTextPos, "btp_tl", "btp_tm", "btp_tr", "btp_ml", "btp_mm", "btp_mr", "btp_bl",
              "btp_bm", "btp_br");

double DegToRad(double degrees);
// Distance between two points. The sum of squares is exact up to 2^53, so it equals the
// 32-bit integer sum wherever that one does not overflow, and stays defined beyond it.
double PointDistance(int x1, int y1, int x2, int y2);

class TFMBtn : public TButtonControl {
  VCL_CLASS_INFO
 public:
  explicit TFMBtn(TComponent* AOwner);
  ~TFMBtn() override;

  void fnDefaultSetting();
  void fnGetFm();

  void fnLineTo(TPoint from, TPoint to);
  void fnDrawFram(TRect& rc);
  void fnColorFrame(eBtnFram fram, TPoint p1, TPoint p2, TPoint p3, TPoint p4);

  TPoint fnGetTextPos(UnicodeString text, TRect rc, int nFramWidth, eBtnTextPos pos);
  void fnDrewTextEx(UnicodeString text, TPoint pt, float angle, TPoint* pivot);
  void fnSetFmLogFont(LOGFONTW lf);
  void fnSetFmTextRatPos(TPoint pivot);

  void fnRender();
  void fnBtnStatusCl(eBtnStatus request);

  // Every message of the window arrives here once the window exists.
  virtual void WindowProc(TMessage& Message);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 protected:
  // The button's state, open to descendants.
  HDC hWndDC = nullptr;
  TCanvas* cvWnd = nullptr;
  TCanvas* cvBuf = nullptr;
  TBitmap* bmBuf = nullptr;
  LOGFONTW lfText{};
  TFont* ftText = nullptr;
  eBtnTextPos eTextPos = btp_tl;
  bool bLatch = false;
  eBtnStatus eStatus = bst_up;
  UnicodeString sCaption;
  bool bTextRatCnt = false;
  int nTextOfxX = 0;
  int nTextOfxY = 0;
  TPoint ptTextRat;
  int nGapH = 0;
  int nGapV = 0;
  int nFmWidth[2] = {};
  int nCornerWidth = 0;
  TRect rcOuter;
  TRect rcInner;
  TColor clOuter[4] = {};
  TColor clInner[4] = {};
  TColor clEdge[4] = {};
  TColor clCorner = TColor(0);
  TColor clText = TColor(0);
  TColor clBk = TColor(0);
  TColor clBkUp = TColor(0);
  TColor clBkDwn = TColor(0);
  TBitmap* bmPicture = nullptr;
  TBitmap* bmStretch = nullptr;
  TImage* imgBuf = nullptr;
  TColor clBkTransparent = TColor(0);
  bool bPreProcess = false;

 private:
  void fnFreeOwnedObjects();
  void fnDrawEdgeBands();

  void fnSetGapV(int value);
  void fnSetGapH(int value);

  void fnSetFmText(UnicodeString value);
  void fnSetFmTextPos(eBtnTextPos value);
  void fnSetFmTextOfxX(int value);
  void fnSetFmTextOfxY(int value);
  void fnSetFmTextColor(TColor value);
  void fnSetFmTextRatCnt(bool value);
  float fnGetFmTextRatAng_Deg();
  void fnSetFmTextRatAng_Deg(float value);
  LONG fnGetFmlfWidth();
  void fnSetFmlfWidth(LONG value);
  LONG fnGetFmlfHeight();
  void fnSetFmlfHeight(LONG value);

  void fnSetLatch(bool value);
  void fnSetFmBKUpColor(TColor value);
  void fnSetFmBKDwnColor(TColor value);

 public:
  void fnLoadImg(TBitmap* bitmap);

 private:
  void fnSetBkBmp(TBitmap* bitmap);
  void fnSetFmBkTransparentColor(TColor value);
  void fnSetCornerWidth(int value);
  void fnSetCornerColor(TColor value);

 public:
  // Indexed accessors: an index past the last side or frame means the last one, a negative
  // index the first.
  void fnSetFmOuterColor(eBtnBev side, TColor value);
  TColor fnGetFmOuterColor(eBtnBev side);
  void fnSetFmInnerColor(eBtnBev side, TColor value);
  TColor fnGetFmInnerColor(eBtnBev side);
  void fnSetEdgeColor(eBtnBev side, TColor value);
  TColor fnGetEdgeColor(eBtnBev side);
  void fnSetFmWidth(eBtnFram fram, int value);
  int fnGetFmWidth(eBtnFram fram);

  TProperty<TFMBtn, TBitmap*, &TFMBtn::bmPicture, &TFMBtn::fnSetBkBmp> FmPicture{this};
  TProperty<TFMBtn, bool, &TFMBtn::bTextRatCnt, &TFMBtn::fnSetFmTextRatCnt> FmTextRatCnt{this};
  TProperty<TFMBtn, bool, &TFMBtn::bPreProcess, &TFMBtn::bPreProcess> FmPreProcess{this};
  TProperty<TFMBtn, int, &TFMBtn::fnGetFmWidth, &TFMBtn::fnSetFmWidth, bfr_outer> FmWidthOuter{this};
  TProperty<TFMBtn, int, &TFMBtn::fnGetFmWidth, &TFMBtn::fnSetFmWidth, bfr_inner> FmWidthInner{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetEdgeColor, &TFMBtn::fnSetEdgeColor, bbv_top> FmEdgeColorTop{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetEdgeColor, &TFMBtn::fnSetEdgeColor, bbv_left> FmEdgeColorLeft{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetEdgeColor, &TFMBtn::fnSetEdgeColor, bbv_bottom> FmEdgeColorBottom{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetEdgeColor, &TFMBtn::fnSetEdgeColor, bbv_right> FmEdgeColorRight{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmOuterColor, &TFMBtn::fnSetFmOuterColor, bbv_top> FmOuterColorTop{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmOuterColor, &TFMBtn::fnSetFmOuterColor, bbv_left> FmOuterColorLeft{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmOuterColor, &TFMBtn::fnSetFmOuterColor, bbv_bottom> FmOuterColorBottom{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmOuterColor, &TFMBtn::fnSetFmOuterColor, bbv_right> FmOuterColorRight{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmInnerColor, &TFMBtn::fnSetFmInnerColor, bbv_top> FmInnerColorTop{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmInnerColor, &TFMBtn::fnSetFmInnerColor, bbv_left> FmInnerColorLeft{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmInnerColor, &TFMBtn::fnSetFmInnerColor, bbv_bottom> FmInnerColorBottom{this};
  TProperty<TFMBtn, TColor, &TFMBtn::fnGetFmInnerColor, &TFMBtn::fnSetFmInnerColor, bbv_right> FmInnerColorRight{this};
  TProperty<TFMBtn, int, &TFMBtn::nGapV, &TFMBtn::fnSetGapV> FmGapV{this};
  TProperty<TFMBtn, int, &TFMBtn::nGapH, &TFMBtn::fnSetGapH> FmGapH{this};
  TProperty<TFMBtn, int, &TFMBtn::nCornerWidth, &TFMBtn::fnSetCornerWidth> FmCornerWidth{this};
  TProperty<TFMBtn, TColor, &TFMBtn::clCorner, &TFMBtn::fnSetCornerColor> FmCornerColor{this};
  TProperty<TFMBtn, UnicodeString, &TFMBtn::sCaption, &TFMBtn::fnSetFmText> Caption{this};
  TProperty<TFMBtn, eBtnTextPos, &TFMBtn::eTextPos, &TFMBtn::fnSetFmTextPos> FmTextPos{this};
  TProperty<TFMBtn, float, &TFMBtn::fnGetFmTextRatAng_Deg, &TFMBtn::fnSetFmTextRatAng_Deg> FmTextRatAng_Deg{this};
  TProperty<TFMBtn, LONG, &TFMBtn::fnGetFmlfWidth, &TFMBtn::fnSetFmlfWidth> FmTextWidth{this};
  TProperty<TFMBtn, LONG, &TFMBtn::fnGetFmlfHeight, &TFMBtn::fnSetFmlfHeight> FmTextHeight{this};
  TProperty<TFMBtn, int, &TFMBtn::nTextOfxX, &TFMBtn::fnSetFmTextOfxX> FmTextOfxX{this};
  TProperty<TFMBtn, int, &TFMBtn::nTextOfxY, &TFMBtn::fnSetFmTextOfxY> FmTextOfxY{this};
  TProperty<TFMBtn, TColor, &TFMBtn::clText, &TFMBtn::fnSetFmTextColor> FmTextColor{this};
  TProperty<TFMBtn, bool, &TFMBtn::bLatch, &TFMBtn::fnSetLatch> FmLatch{this};
  TProperty<TFMBtn, TColor, &TFMBtn::clBkDwn, &TFMBtn::fnSetFmBKDwnColor> FmBKDwnColor{this};
  TProperty<TFMBtn, TColor, &TFMBtn::clBkUp, &TFMBtn::fnSetFmBKUpColor> FmBKUpColor{this};
  TProperty<TFMBtn, TColor, &TFMBtn::clBkTransparent, &TFMBtn::fnSetFmBkTransparentColor> FmBkTransparentColor{this};
};

namespace Ufmbtn {
// Offers TFMBtn on the form designer's palette page "Samples".
void Register();
}  // namespace Ufmbtn
