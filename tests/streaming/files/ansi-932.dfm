object Form3: TForm3
  Caption = 'テストソフト 1'
end
