object Form2: TForm2
  Caption = 'Привет, «»'
  Hint = '№ 5'
end
