object FormQuotes: TForm
  Caption = 'Don'#39't ask again'
  object ListBox1: TListBox
    Items.Strings = (
      #39#39
      #39
      'it'#39's')
  end
end
