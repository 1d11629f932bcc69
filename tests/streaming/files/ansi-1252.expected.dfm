object Form1: TForm1
  Left = 192
  Caption = '(gesch'#228'tzt) '#8364' 5'
  Font.Name = 'Tahoma'
  object Label1: TLabel
    Caption = 'Gr'#246#223'e '#195#169
  end
end
