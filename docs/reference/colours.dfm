object Reference: TForm
  ClientWidth = 330
  ClientHeight = 60
  Color = clBtnFace
  object Bands: TFMBtn
    Left = 10
    Top = 10
    Caption = 'Bands'
    FmEdgeColorTop = $00F0C080
    FmEdgeColorLeft = $00F0C080
    FmEdgeColorBottom = $00804000
    FmEdgeColorRight = $00804000
    FmCornerColor = clNavy
  end
  object Frames: TFMBtn
    Left = 120
    Top = 10
    Caption = 'Frames'
    FmOuterColorTop = clRed
    FmOuterColorLeft = clRed
    FmInnerColorBottom = clBlue
    FmInnerColorRight = clBlue
  end
  object Face: TFMBtn
    Left = 230
    Top = 10
    Caption = 'Face'
    FmTextColor = clMaroon
    FmBKUpColor = $00C0FFFF
  end
end
