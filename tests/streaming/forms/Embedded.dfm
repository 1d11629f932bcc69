object Form1: TTestForm
  Caption = 'Embedded'
  object Panel1: TTestBox
    Gap = 9
  end
end
