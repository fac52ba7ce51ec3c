#pragma once
// What the text-entry tests add to the element tests' support: the
// notifier every test starts with and the script head of their wizards.
#include "ConstraintNotifier.h"
#include "ElementTestSupport.h"
#include "KvControl.h"
#include "KvStringList.h"
#include "RegWind.h"
#include "ScriptInterpreter.h"
#include "Win32ScriptEnvironment.h"
#include "Window.h"
#include "WizardCommands.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The notifier every test starts with, so that no rule opens a box by accident.
RecordingNotifier& SharedNotices();

// The script head every wizard here starts with: no data file, one page.
extern const char kHead[];
