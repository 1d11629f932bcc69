object Form5: TForm5
  Caption = 'Gr'#246#223'e '#10003
end
