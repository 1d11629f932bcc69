object ФормаЗаказа: TForm
  Caption = #1047#1072#1082#1072#1079
  OnCreate = ФормаЗаказаCreate
  object Кнопка1: TButton
    Caption = #1054#1050
    OnClick = Кнопка1Click
  end
  object 按钮2: TButton
    Caption = #30830#23450
    OnClick = 按钮2Click
  end
  object 목록: TListBox
    Items.Strings = (
      #54620#44397#50612)
  end
end
