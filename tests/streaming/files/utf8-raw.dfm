object Form5: TForm5
  Caption = 'Größe ✓'
end
