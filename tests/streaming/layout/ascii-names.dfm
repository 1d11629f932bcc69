object Form1: TForm
  Caption = 'Caf'#233
end
