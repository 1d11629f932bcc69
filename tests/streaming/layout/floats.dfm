object FormFloats: TForm
  object DateTimePicker1: TDateTimePicker
    Date = 45000.000000000000000000
    Time = 0.412359780093538600
  end
  object Gauge1: TGauge
    Maximum = 3008.299999999992000000
    Minimum = -12.500000000000000000
    Position = -0.000000000000000000
    Step = 0.000000000000000010
    Limit = 1234567890123456.000000000000000000
    Scale = 0.412359780093538570
    Exact = 1.0000000000000000555E-1
    Values = (
      1.000000000000000000
      -0.250000000000000000
      100.000000000000000000
      1.0000000000000000555E-1)
    Huge = 1E16
    Small = 1E-19
    Tiny = 4E-4951
    Largest = 1.189731495357231765E4932
  end
  object Series1: TSeries
    Offset = 0.412359780093538600f
    Minimum = 5E-324f
    Maximum = 1E300f
  end
end
