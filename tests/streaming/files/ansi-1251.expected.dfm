object Form2: TForm2
  Caption = #1055#1088#1080#1074#1077#1090', '#171#187
  Hint = #8470' 5'
end
