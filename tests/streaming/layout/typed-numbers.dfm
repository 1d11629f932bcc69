object FormTyped: TForm
  Caption = 'Typed numbers'
  object DateEdit1: TDateEdit
    EditValue = 38163d
    MinValue = -1.5d
  end
  object CurrencyEdit1: TCurrencyEdit
    Value = 0c
    MaxValue = 12.5c
    MinValue = -922337203685477.5808c
  end
  object Knob1: TKnob
    Angle = 1.5s
    Friction = 0.1s
    Resolution = 1E-7s
  end
end
