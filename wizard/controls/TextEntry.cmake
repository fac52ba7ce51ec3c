# Sources of the text-entry elements, constraints and fonts.
# brv2core: platform-neutral; brv2ui: Win32.
set(FW_TEXTENTRY_CORE_SOURCES
  controls/Constraint.cpp
  controls/ConstraintNotifier.cpp
  controls/DateFieldRules.cpp
  controls/FontScale.cpp
  controls/KeyFilter.cpp
  controls/MaskConstraint.cpp
  controls/MessageText.cpp
)
set(FW_TEXTENTRY_UI_SOURCES
  controls/TextEntryCommands.cpp
  controls/KvDateField.cpp
  controls/KvMaskEdit.cpp
  controls/MessageBoxNotifier.cpp
  script/win32/KvFontMgr.cpp
)
