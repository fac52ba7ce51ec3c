/*
 * Holds one named validation rule and checks texts against it. Check runs its tests in a fixed
 * order and stops at the first failure, so the user sees a single message. The message texts come
 * from the string table, with English defaults, and go out through the installed
 * ConstraintNotifier.
 */
#include "Constraint.h"

#include "ConstraintNotifier.h"
#include "KvInStream.h"
#include "MessageText.h"
#include "StringTableMgr.h"

#include <cstring>

namespace {

constexpr std::size_t kNameChars = 51;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

Constraint::Constraint(std::string name, unsigned flags, long minLength, long maxLength)
    : name_(std::move(name)), flags_(flags), maxLength_(maxLength > 0 ? maxLength : kDefaultMaxLength),
      minLength_(minLength)
{
}

// The reads must follow the order of the line. Flags of 0x11 with minimum 5 and maximum 5 make a
// rule that takes exactly five digits. A maximum of 0 or less keeps the default.
Constraint::Constraint(KvInStream& in)
{
    name_ = in.ReadWord(kNameChars);
    flags_ = static_cast<unsigned>(in.ReadNumber());
    minLength_ = in.ReadNumber();
    long maximum = in.ReadNumber();
    if (maximum > 0)
        maxLength_ = maximum;
}

Constraint::~Constraint() = default;

unsigned Constraint::GetFlags() const
{
    return flags_;
}

void Constraint::GetMask(std::string*, std::string*) const {}

void Constraint::Notify(const std::string& text, const std::string& caption)
{
    if (ConstraintNotifier* n = ConstraintNotifier::Current())
        n->Notify(text, caption);
}

std::string Constraint::Text(int number, const char* defaultText)
{
    return GetTableString(defaultText, number, "CNST");
}

// A null text is checked as an empty one. Lengths are counted in bytes.
bool Constraint::Check(const char* text)
{
    const std::string value = text ? text : "";
    const long n = static_cast<long>(value.size());
    const std::string required = Text(2, "Required");

    // Tested before the minimum, so an empty required field gets this message and not the one
    // about length.
    if ((flags_ & kRequired) && n == 0) {
        Notify(Text(1, "The selected field must be filled in"), required);
        return false;
    }
    // An optional field with a minimum is refused empty as well.
    if (minLength_ != 0 && n < minLength_) {
        Notify(FillMessageText(Text(4, "The selected field must have a length of at least %ld"), "%ld", minLength_),
               Text(3, "Minimum Length"));
        return false;
    }
    if (n > maxLength_) {
        Notify(FillMessageText(Text(6, "The selected field can only hold %ld characters"), "%ld", maxLength_),
               Text(5, "Maximum Length"));
        return false;
    }
    // Asks only for an @, a dot and no white space, in whatever order. An empty text passes, since
    // demanding one is the job of kRequired.
    if ((flags_ & kEmail) && n != 0) {
        bool white = false;
        for (char c : value)
            white = white || IsWhiteSpace(c);
        if (value.find('@') == std::string::npos || value.find('.') == std::string::npos || white) {
            Notify(Text(8, "A valid E-Mail address is required"), required);
            return false;
        }
    }
    // An empty text passes here too. Signs, spaces and decimal points are refused.
    if (flags_ & kDigitsOnly) {
        for (char c : value) {
            if (c < '0' || c > '9') {
                Notify(Text(9, "The selected field must contain only numbers."), required);
                return false;
            }
        }
    }
    return true;
}
