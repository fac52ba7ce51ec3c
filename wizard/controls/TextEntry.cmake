# Sources of the text-entry elements, constraints and fonts.
# brv2core: platform-neutral; brv2ui: Win32.
set(FW_TEXTENTRY_CORE_SOURCES)
set(FW_TEXTENTRY_UI_SOURCES controls/TextEntryCommands.cpp)
