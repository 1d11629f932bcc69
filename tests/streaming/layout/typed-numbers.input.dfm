object FormTyped: TForm
  Caption = 'Typed numbers'
  object DateEdit1: TDateEdit
    EditValue = 38163.0d
    MinValue = -1.50d
  end
  object CurrencyEdit1: TCurrencyEdit
    Value = 0C
    MaxValue = 12.5000c
    MinValue = -922337203685477.5808c
  end
  object Knob1: TKnob
    Angle = 1.5S
    Friction = 0.1s
    Resolution = 0.0000001s
  end
end
