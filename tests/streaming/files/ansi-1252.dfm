object Form1: TForm1
  Left = 192
  Caption = '(geschätzt) € 5'
  Font.Name = 'Tahoma'
  object Label1: TLabel
    Caption = 'Größe Ã©'
  end
end
