/*
 * Splits a text into lines and walks them with one state, inside or outside a registration. A
 * first pass settles whether the CRs are line ends; the second gathers fields in current, which is
 * added to registrations at >EndFields. A fault ends the reading through Fail, which hands over
 * the reason and gives the false to return.
 */
#include "RegistrationTextReader.h"

#include <set>

namespace {
bool Fail(std::string* why, const std::string& reason)
{
    // A caller that passes null gets the false without a reason.
    if (why)
        *why = reason;
    return false;
}

// "Content-Transfer-Encoding: quoted-printable" or base64, in any case.
bool IsEncodedBody(const std::string& line)
{
    static const char header[] = "content-transfer-encoding:";
    const std::size_t n = sizeof header - 1;
    if (line.size() < n)
        return false;
    std::string lower;
    for (char c : line)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower.compare(0, n, header) != 0)
        return false;
    // The search starts behind the header's name, so the encoding may stand anywhere in the rest
    // of the line.
    return lower.find("quoted-printable", n) != std::string::npos || lower.find("base64", n) != std::string::npos;
}
}  // namespace

// After a false result registrations can still hold those completed before the fault, so its
// content counts just when the result is true.
bool ReadRegistrationTexts(const std::string& bytes, std::vector<CentreFields>& registrations, std::string* why)
{
    registrations.clear();
    // CR LF throughout means a text-mode file: the CRs are line ends, not data.
    bool crlf = bytes.find('\n') != std::string::npos;
    // One line feed without a CR before it is enough to keep all CRs, since they may then belong
    // to values.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        if (at == 0 || bytes[at - 1] != '\r') {
            crlf = false;
            break;
        }

    bool inside = false;
    CentreFields current;
    std::set<std::string> tags;
    std::size_t pos = 0;
    int number = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = ended ? end + 1 : bytes.size();
        ++number;
        // With crlf set, a line that has its line feed ends in a CR, and that is the character
        // dropped.
        if (crlf && ended && !line.empty())
            line.pop_back();
        const std::string where = "line " + std::to_string(number);
        if (!inside) {
            // A mail saved whole whose body is encoded would give values
            // that are not the bytes sent.
            if (registrations.empty() && IsEncodedBody(line))
                return Fail(why, where + ": an encoded mail body (" + line +
                                     "): save the registration as plain text");
            if (line == ">BeginFields") {
                inside = true;
                current.clear();
                tags.clear();
            }
            continue;
        }
        // Tested before the missing line end, so a file whose last bytes are >EndFields counts as
        // whole.
        if (line == ">EndFields") {
            if (current.empty())
                return Fail(why, where + ": a registration without fields");
            registrations.push_back(current);
            inside = false;
            continue;
        }
        if (!ended)
            return Fail(why, "cut short: " + where + " has no line end and no >EndFields follows");
        if (line == ">BeginFields")
            return Fail(why, where + ": >BeginFields inside a registration (no >EndFields before it)");
        if (line.find('\0') != std::string::npos)
            return Fail(why, where + ": a zero byte");
        // The shortest field line is a tag and its colon: "FNAM:" gives FNAM with an empty value.
        // Further colons stay in the value.
        if (line.size() < 5 || line[4] != ':')
            return Fail(why, where + ": not a field line (four-character tag, ':', value)");
        CentreField field{line.substr(0, 4), line.substr(5)};
        if (!tags.insert(field.tag).second)
            return Fail(why, where + ": the tag " + field.tag + " a second time");
        current.push_back(field);
    }
    if (inside)
        return Fail(why, "cut short: no >EndFields after line " + std::to_string(number));
    if (registrations.empty())
        return Fail(why, "no >BeginFields line: not a registration text");
    return true;
}
