# Sources of the choice, group, button, decoration and picture elements.
# brv2core: platform-neutral; brv2ui: Win32.
set(FW_CHOICE_CORE_SOURCES
  controls/ChoiceText.cpp
  controls/PopupMenuPlan.cpp
  controls/MultiGroupValue.cpp
  controls/DibLayout.cpp
  controls/SelectionRequired.cpp
)
set(FW_CHOICE_UI_SOURCES
  controls/ChoiceCommands.cpp
  controls/KvStateButton.cpp
  controls/KvCombo.cpp
  controls/KvPopup.cpp
  controls/KvBasicWindow.cpp
  controls/KvBasicGroup.cpp
  controls/KvGroupWindow.cpp
  controls/KvChkGroupWindow.cpp
  controls/KvMultiGroup.cpp
  controls/KvBitmapButton.cpp
  controls/CHoverButton.cpp
  controls/KToggleButton.cpp
  controls/KvClearButton.cpp
  controls/KvBox.cpp
  controls/KvHorizRule.cpp
  controls/KvDataHolder.cpp
  controls/CDIB.cpp
  controls/CDibWnd.cpp
  controls/KvDibWind.cpp
)
# The pictures draw through DrawDib (Video for Windows).
set(FW_CHOICE_UI_LIBS vfw32)
