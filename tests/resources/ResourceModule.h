#pragma once
// BRV2.exe loaded as a data file, and readers for what it carries.
#include <windows.h>

#include <string>
#include <vector>

// The program under test, loaded once; null when it cannot be loaded.
HMODULE Wizard();
// A resource's bytes; empty when the program has none.
std::string ResourceBytes(const char* type, const char* name);
std::string ResourceBytes(const char* type, int id);
bool HasResource(const char* type, const char* name);
bool HasResource(const char* type, int id);
// A string resource as the ANSI functions give it.
std::string ResString(int id);
std::vector<std::string> Lines(const std::string& text);
std::string Utf8(const std::wstring& text);

// A dialog template as the resource compiler wrote it (DLGTEMPLATEEX).
struct DialogItem {
    int id = 0;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int classAtom = 0;          // 0x80 button, 0x82 static, ...; 0 for a class given by name
    std::string text;           // UTF-8
    int textOrdinal = -1;       // a resource number instead of a text (an icon's)
};
struct DialogTemplate {
    bool valid = false;
    DWORD style = 0;
    int cx = 0, cy = 0;
    std::string caption;
    int fontSize = 0;
    std::string face;
    std::vector<DialogItem> items;
    const DialogItem* Item(int id) const;
};
DialogTemplate ReadDialog(int id);
DialogTemplate ReadDialog(const char* name);

// The dialogs of every language: the base ids shifted by each language.
struct LanguageCase {
    const char* code;
    const char* name;
};
const std::vector<LanguageCase>& Languages();
int Shifted(const char* code, int base);
