#include "SetAsideReplace.h"

#include "FileSteps.h"

namespace {
constexpr const char* kWriting = ".tmp";
constexpr const char* kComplete = ".new";
constexpr const char* kSetAside = ".old";

std::string TagOf(const std::string& leftover, const std::string& path, const char* suffix)
{
    const std::size_t begin = path.size() + 1;
    const std::size_t end = leftover.size() - std::string(suffix).size();
    return end > begin ? leftover.substr(begin, end - begin) : std::string();
}
}  // namespace

SetAsideNames::SetAsideNames(const std::string& path, const std::string& tag)
    : writing(path + "." + tag + kWriting), complete(path + "." + tag + kComplete),
      setAside(path + "." + tag + kSetAside)
{
}

bool ReplaceSettingOldAside(FileSteps& steps, const std::string& path, const std::string& tag,
                            const std::string& bytes)
{
    const SetAsideNames names(path, tag);
    // What an earlier save under this tag left is out of date now; an old
    // file set aside is, once the file is back in place.
    steps.Remove(names.writing);
    steps.Remove(names.complete);
    if (steps.Exists(path))
        steps.Remove(names.setAside);

    if (!steps.WriteWhole(names.writing, bytes, path)) {
        steps.Remove(names.writing);
        return false;
    }
    // Only a whole new content is ever named complete.
    if (!steps.Rename(names.writing, names.complete)) {
        steps.Remove(names.writing);
        return false;
    }
    const bool hadOld = steps.Exists(path);
    if (hadOld && !steps.Rename(path, names.setAside)) {
        steps.Remove(names.complete);
        return false;
    }
    if (!steps.Rename(names.complete, path)) {
        // Put the old file back. Should even that fail, it stays set aside
        // for RecoverSetAside. The new content goes: this save reports that
        // it did not happen.
        if (hadOld)
            steps.Rename(names.setAside, path);
        steps.Remove(names.complete);
        return false;
    }
    if (hadOld)
        steps.Remove(names.setAside);
    return true;
}

bool RecoverSetAside(FileSteps& steps, const std::string& path)
{
    if (steps.Exists(path))
        return false;
    for (const std::string& complete : steps.Matching(path + ".", kComplete)) {
        if (steps.Rename(complete, path)) {
            // The file this content was to replace is out of date now.
            steps.Remove(SetAsideNames(path, TagOf(complete, path, kComplete)).setAside);
            return true;
        }
    }
    for (const std::string& setAside : steps.Matching(path + ".", kSetAside))
        if (steps.Rename(setAside, path))
            return true;
    return false;
}
