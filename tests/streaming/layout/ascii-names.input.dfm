object Form1: TForm
  Caption = 'Café'
end
