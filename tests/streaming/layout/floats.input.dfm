object FormFloats: TForm
  object DateTimePicker1: TDateTimePicker
    Date = 45000.0
    Time = 0.4123597800935386
  end
  object Gauge1: TGauge
    Maximum = 3008.299999999992
    Minimum = -12.5
    Position = -0.0
    Step = 1e-17
    Limit = 1234567890123456.0
    Scale = 0.41235978009353857
    Exact = 0.1000000000000000055511151231257827
    Values = (
      1.0
      -0.25
      1E2
      0.1000000000000000055511151231257827)
    Huge = 1e16
    Small = 1e-19
    Tiny = 4e-4951
    Largest = 1.18973149535723176502e+4932
  end
  object Series1: TSeries
    Offset = 0.412359780093538600f
    Minimum = 4.9e-324f
    Maximum = 1e300f
  end
end
