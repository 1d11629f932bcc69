object Form3: TForm3
  Caption = #12486#12473#12488#12477#12501#12488' 1'
end
