object Reference: TForm
  ClientWidth = 110
  ClientHeight = 60
  Color = clBtnFace
  object Button: TFMBtn
    Left = 10
    Top = 10
  end
end
