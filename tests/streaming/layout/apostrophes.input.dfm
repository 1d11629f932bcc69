object FormQuotes: TForm
  Caption = 'Don''t ask again'
  object ListBox1: TListBox
    Items.Strings = (
      ''''''
      #39
      'it''s')
  end
end
