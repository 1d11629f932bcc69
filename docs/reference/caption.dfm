object Reference: TForm
  ClientWidth = 330
  ClientHeight = 60
  Color = clBtnFace
  object Anchored: TFMBtn
    Left = 10
    Top = 10
    Caption = 'btp_br'
    FmTextPos = btp_br
  end
  object Turned: TFMBtn
    Left = 120
    Top = 10
    Caption = '30'#176
    FmTextRatAng_Deg = 30.000000000000000000
  end
  object Large: TFMBtn
    Left = 230
    Top = 10
    Caption = 'Large'
    FmTextHeight = -18
    FmTextOfxY = 2
  end
end
