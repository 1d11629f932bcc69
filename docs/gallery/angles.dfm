object Gallery: TForm
  ClientWidth = 340
  ClientHeight = 150
  Color = clBtnFace
  object Button1: TFMBtn
    Left = 10
    Top = 10
    Width = 100
    Height = 60
    Caption = '0'#176
    FmTextRatAng_Deg = 0
    FmTextHeight = -16
  end
  object Button2: TFMBtn
    Left = 120
    Top = 10
    Width = 100
    Height = 60
    Caption = '45'#176
    FmTextRatAng_Deg = 45
    FmTextHeight = -16
  end
  object Button3: TFMBtn
    Left = 230
    Top = 10
    Width = 100
    Height = 60
    Caption = '90'#176
    FmTextRatAng_Deg = 90
    FmTextHeight = -16
  end
  object Button4: TFMBtn
    Left = 10
    Top = 80
    Width = 100
    Height = 60
    Caption = '180'#176
    FmTextRatAng_Deg = 180
    FmTextHeight = -16
  end
  object Button5: TFMBtn
    Left = 120
    Top = 80
    Width = 100
    Height = 60
    Caption = '-30'#176
    FmTextRatAng_Deg = -30
    FmTextHeight = -16
  end
  object Button6: TFMBtn
    Left = 230
    Top = 80
    Width = 100
    Height = 60
    FmTextRatCnt = False
    Caption = 'pivot'
    FmTextRatAng_Deg = 30
    FmTextHeight = -16
  end
end
