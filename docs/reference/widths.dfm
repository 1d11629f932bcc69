object Reference: TForm
  ClientWidth = 330
  ClientHeight = 60
  Color = clBtnFace
  object Outer: TFMBtn
    Left = 10
    Top = 10
    Caption = 'Outer 3'
    FmWidthOuter = 3
  end
  object Inner: TFMBtn
    Left = 120
    Top = 10
    Caption = 'Inner 3'
    FmWidthInner = 3
  end
  object Corner: TFMBtn
    Left = 230
    Top = 10
    Caption = 'Corner 3'
    FmCornerWidth = 3
  end
end
