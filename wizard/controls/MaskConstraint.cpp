/*
 * Checks whole field values against a character mask and hands out that mask and its template.
 * Check builds a KeyFilter on each call from the two stored strings, then applies the required or
 * the optional rule and notifies the user on refusal.
 */
#include "MaskConstraint.h"

#include "KeyFilter.h"
#include "KvInStream.h"

namespace {
constexpr std::size_t kWordChars = 51;
}

MaskConstraint::MaskConstraint(std::string name, unsigned flags, std::string mask, std::string blank)
    : Constraint(std::move(name), flags | kMaskRule), mask_(std::move(mask)), blank_(std::move(blank))
{
}

MaskConstraint::MaskConstraint(KvInStream& in)
{
    name_ = in.ReadWord(kWordChars);
    flags_ = static_cast<unsigned>(in.ReadNumber()) | kMaskRule;
    mask_ = in.ReadWord(kWordChars);
    blank_ = in.ReadWord(kWordChars);
}

bool MaskConstraint::Check(const char* text)
{
    const std::string value = text ? text : "";
    const bool fits = KeyFilter(mask_, blank_).CheckText(value);
    // CheckText passes an empty value, so a required field tests for that separately.
    if (flags_ & kRequired) {
        if (!fits || value.empty()) {
            Notify("The selected field should look like " + mask_, Text(2, "Required"));
            return false;
        }
        return true;
    }
    // An untouched field still showing its template, such as ___-____ for 000-0000, does not fit
    // the mask but counts as left empty.
    if (!fits && value != blank_) {
        Notify("The selected field must be completely filled out or not filled out at all", Text(2, "Required"));
        return false;
    }
    return true;
}

void MaskConstraint::GetMask(std::string* mask, std::string* blank) const
{
    if (mask)
        *mask = mask_;
    if (blank)
        *blank = blank_;
}
