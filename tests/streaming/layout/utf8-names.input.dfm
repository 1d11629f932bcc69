object ФормаЗаказа: TForm
  Caption = 'Заказ'
  OnCreate = ФормаЗаказаCreate
  object Кнопка1: TButton
    Caption = 'ОК'
    OnClick = Кнопка1Click
  end
  object 按钮2: TButton
    Caption = '确定'
    OnClick = 按钮2Click
  end
  object 목록: TListBox
    Items.Strings = (
      '한국어')
  end
end
