object Gallery: TForm
  ClientWidth = 310
  ClientHeight = 160
  Color = clBtnFace
  object Button1: TFMBtn
    Left = 10
    Top = 10
    Caption = 'tl'
    FmTextPos = btp_tl
  end
  object Button2: TFMBtn
    Left = 110
    Top = 10
    Caption = 'tm'
    FmTextPos = btp_tm
  end
  object Button3: TFMBtn
    Left = 210
    Top = 10
    Caption = 'tr'
    FmTextPos = btp_tr
  end
  object Button4: TFMBtn
    Left = 10
    Top = 60
    Caption = 'ml'
    FmTextPos = btp_ml
  end
  object Button5: TFMBtn
    Left = 110
    Top = 60
    Caption = 'mm'
    FmTextPos = btp_mm
  end
  object Button6: TFMBtn
    Left = 210
    Top = 60
    Caption = 'mr'
    FmTextPos = btp_mr
  end
  object Button7: TFMBtn
    Left = 10
    Top = 110
    Caption = 'bl'
    FmTextPos = btp_bl
  end
  object Button8: TFMBtn
    Left = 110
    Top = 110
    Caption = 'bm'
    FmTextPos = btp_bm
  end
  object Button9: TFMBtn
    Left = 210
    Top = 110
    Caption = 'br'
    FmTextPos = btp_br
  end
end
