object Reference: TForm
  ClientWidth = 220
  ClientHeight = 60
  Color = clBtnFace
  object NoCorner: TFMBtn
    Left = 10
    Top = 10
    Caption = 'Corner 0'
    FmCornerWidth = 0
  end
  object NoInner: TFMBtn
    Left = 120
    Top = 10
    Caption = 'Inner 0'
    FmWidthInner = 0
  end
end
