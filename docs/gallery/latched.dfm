object Gallery: TForm
  ClientWidth = 110
  ClientHeight = 60
  Color = clBtnFace
  object Button: TFMBtn
    Left = 10
    Top = 10
    Caption = 'Latched'
    FmTextColor = clNavy
    FmLatch = True
    FmBKDwnColor = 12640448
  end
end
