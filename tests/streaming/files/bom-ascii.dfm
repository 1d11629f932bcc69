object Form4: TForm4
  Left = 0
  Caption = 'Line ends'#39' test'
  Hint = 
    'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +
    'yz'
  Tag = 7
  object Image1: TImage
    Data = {
      0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF
      00FF}
    Items = <
      item
        Width = 40
      end>
  end
end
