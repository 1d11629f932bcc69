object Form6: TForm6
  Left = 300
  Caption = #1055#1088#1080#1074#1077#1090
  Hint = #917#955#955#940#948#945
  Font.Name = 'Tahoma'
  object Button1: TButton
    Caption = 'OK'
    Tag = -1
  end
end
