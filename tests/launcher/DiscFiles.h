#pragma once
// Files and folders of the test's disc copies, through the Win32 file
// functions so that paths are the ones the launcher sees.
#include <string>

bool CopyTree(const std::string& from, const std::string& to);
void RemoveTree(const std::string& path);
void MakeFolders(const std::string& path);
std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
std::string Lower(std::string text);
