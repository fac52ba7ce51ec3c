# Sources of the choice, group, button, decoration and picture elements.
# brv2core: platform-neutral; brv2ui: Win32.
set(FW_CHOICE_CORE_SOURCES)
set(FW_CHOICE_UI_SOURCES controls/ChoiceCommands.cpp)
