object Form7: TForm7
  Caption = 'Gr'#246#223'e'
end
