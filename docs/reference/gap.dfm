object Reference: TForm
  ClientWidth = 220
  ClientHeight = 60
  Color = clBtnFace
  object Narrow: TFMBtn
    Left = 10
    Top = 10
    Caption = 'Gaps 5'
  end
  object Wide: TFMBtn
    Left = 120
    Top = 10
    Caption = 'FmGapH 10'
    FmGapH = 10
  end
end
