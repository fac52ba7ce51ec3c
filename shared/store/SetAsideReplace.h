#pragma once
#include <string>

class FileSteps;

// Replacing a file where the system cannot replace one file by another in
// one step (the 95 family): the old file is set aside, not deleted, until
// the new one is in place. Whatever step a save is stopped at, the file,
// or failing that a leftover RecoverSetAside puts back, holds the old
// content or all of the new.
//
// The leftovers of a save are named after the file and the saver (tag):
//   <path>.<tag>.tmp  the new content being written
//   <path>.<tag>.new  the new content, complete
//   <path>.<tag>.old  the old file, set aside
struct SetAsideNames {
    SetAsideNames(const std::string& path, const std::string& tag);
    std::string writing, complete, setAside;
};

// Writes bytes as the new content of path; false when the new content could
// not be put in place, and the old file is then back under its name.
bool ReplaceSettingOldAside(FileSteps& steps, const std::string& path, const std::string& tag,
                            const std::string& bytes);

// When path is missing because a save was stopped between setting the old
// file aside and putting the new one in place, puts back the new content
// (complete, so the save had got that far) or else the old file. True when
// it put a file in place.
bool RecoverSetAside(FileSteps& steps, const std::string& path);
