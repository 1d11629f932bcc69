object FormStrings: TForm
  Caption = '0123456789012345678901234567890123456789012345678901234567890123'
  Hint = 
    'Press this button to start the transfer of every selected file t' +
    'o the server; it can take a while.'
  object Memo1: TMemo
    Lines.Strings = (
      'short line'
      
        'A line of the memo that is much longer than sixty-four character' +
        's, with an apostrophe: '#39'here'#39', and an accent: caf'#233'.'
      'last line')
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 
          '0123456789012345678901234567890123456789012345678901234567890123' +
          '4567890123456789012345678901234567890123456789012345678901234567' +
          '8'
        Width = 50
      end>
  end
end
