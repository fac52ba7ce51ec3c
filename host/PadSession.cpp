/*
 * Plays the network's access dialogue over a byte channel and works out which settings hold for a
 * call. File lines go into a copy first, which replaces the current values only when each line was
 * accepted. Run then takes the channel byte by byte: a line of dots, the banner, then commands
 * until a call connects or the line goes. The echo flag is shared state: SET changes it, and both
 * ReadLine and the command loop obey it.
 */
#include "PadSession.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Numbers written differently compare equal once separators are gone: "020-555 12" becomes
// "02055512".
std::string Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Empty text is no number, which also keeps SetParameters from handing std::stoi nothing to
// convert.
bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Trim(const std::string& text)
{
    // The '\r' counts as blank so that a settings file with CRLF line ends gives the same values
    // as one with LF.
    const std::size_t first = text.find_first_not_of(" \t\r");
    // Blank text has to leave here, since substr would throw with npos as its start.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Upper(std::string text)
{
    // The cast matters for bytes above 0x7F: toupper is undefined for negative values other than
    // EOF.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool PadSettings::ReachesHostDirectly(const std::string& dialled) const
{
    const std::string digits = Digits(dialled);
    // With a file named, its direct numbers are read afresh, so an edit counts from the next check
    // on.
    const std::vector<std::string> numbers = file.empty() ? directNumbers : AtCall().directNumbers;
    for (const std::string& number : numbers) {
        // An entry without digits is passed over, as an empty ending would match any number.
        // Dialled "0 020-5551234" gives "00205551234", which ends in "5551234" and so is direct.
        const std::string direct = Digits(number);
        if (!direct.empty() && digits.size() >= direct.size() &&
            digits.compare(digits.size() - direct.size(), direct.size(), direct) == 0)
            return true;
    }
    return false;
}

PadSettings PadSettings::AtCall(std::string* error) const
{
    PadSettings now = *this;
    // The result carries no file name, so later questions to it use its values and don't go back
    // to the disk.
    now.file.clear();
    if (file.empty())
        return now;
    PadSettings read = now;
    std::string why;
    if (!read.ReadFile(file, &why)) {
        if (error)
            *error = why;
        return now;
    }
    read.file.clear();
    return read;
}

// The error pointer is written without a test, so it must not be null; AtCall passes a local
// string and copies it out only when its own caller wants it.
bool PadSettings::ReadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    // All or nothing: a faulty line changes no setting.
    PadSettings read = *this;
    if (!read.ReadLines(in, error))
        return false;
    *this = read;
    file = path;
    return true;
}

// Values are stored as the lines are met, so a fault further down leaves the earlier ones changed.
// ReadFile therefore runs this on a copy.
bool PadSettings::ReadLines(std::istream& in, std::string* error)
{
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, value;
        words >> key;
        // The value is the rest of the line, inner blanks included: "banner  MY NET" gives "MY
        // NET".
        std::getline(words, value);
        value = Trim(value);
        if (key.empty() || key[0] == '#')
            continue;
        if (key == "identity")
            identity = value;
        else if (key == "password")
            password = value;
        else if (key == "address")
            address = value;
        else if (key == "banner")
            banner = value;
        else if (key == "direct") {
            // Each direct line replaces the whole list, so the last one wins and one without
            // numbers empties it.
            directNumbers.clear();
            std::istringstream numbers(value);
            for (std::string n; numbers >> n;)
                directNumbers.push_back(n);
        } else if (key == "echo" && (value == "all" || value == "commands")) {
            echoSecrets = value == "all";
        } else if (key == "echo") {
            *error = "echo takes all or commands, not " + value;
            return false;
        } else {
            *error = "unknown PAD setting: " + key;
            return false;
        }
    }
    return true;
}

PadSession::Got PadSession::ReadLine(std::string& line, bool hidden)
{
    line.clear();
    for (;;) {
        const int byte = channel_.ReadByte(60000);
        if (byte == -2)
            return Got::Gone;
        // Other negative results only mean trying again. A '\n' is dropped so that CRLF doesn't
        // yield an extra empty line.
        if (byte < 0 || byte == '\n')
            continue;
        if (echo_ && (!hidden || settings_.echoSecrets))
            Say(std::string(1, static_cast<char>(byte)));
        if (byte == '\r')
            return Got::Line;
        // Bytes past 256 are still taken off the channel but not kept, so a long line can't grow
        // without bound or spill into the next.
        if (line.size() < 256)
            line += static_cast<char>(byte);
    }
}

bool PadSession::SetParameters(const std::string& list)
{
    // "p:v,p:v,..." with decimal parameter references and values.
    std::istringstream in(list);
    std::string pair;
    bool any = false;
    while (std::getline(in, pair, ',')) {
        // The three-digit limit keeps both numbers well inside the range of std::stoi, which
        // throws on overflow.
        const std::size_t colon = pair.find(':');
        // X.3 references and values are small: three digits at most.
        if (colon == std::string::npos || !AllDigits(Trim(pair.substr(0, colon))) ||
            !AllDigits(Trim(pair.substr(colon + 1))) || Trim(pair.substr(0, colon)).size() > 3 ||
            Trim(pair.substr(colon + 1)).size() > 3)
            return false;
        // Only parameter 2, the echo, has an effect here: "2:0" turns it off. Other well-formed
        // pairs are accepted and ignored.
        if (std::stoi(Trim(pair.substr(0, colon))) == 2)
            echo_ = std::stoi(Trim(pair.substr(colon + 1))) != 0;
        any = true;
    }
    return any;
}

// The reason is set ahead of each stage, so a return on a lost line already carries the right
// text.
bool PadSession::Run(std::string* why)
{
    *why = "line gone before the dots";
    if (!settingsError_.empty())
        std::fprintf(stderr, "PAD settings kept from the start: %s\n", settingsError_.c_str());
    if (silent_) {
        // Input is read and discarded until the caller's line goes.
        while (channel_.ReadByte(60000) != -2) {
        }
        *why = "the network stayed silent by request";
        return false;
    }
    std::string line;
    // The dots wake the PAD.
    for (;;) {
        if (ReadLine(line, false) == Got::Gone)
            return false;
        if (!line.empty() && line.find_first_not_of('.') == std::string::npos)
            break;
    }
    Say("\r\n" + settings_.banner + "\r\n");
    *why = "line gone at the PAD";
    bool loggedOn = false;
    for (;;) {
        // The identity is not echoed unless the network echoes everything:
        // a PAD hides what follows NUI.
        std::string command;
        bool hidden = false;
        line.clear();
        // ReadLine can't serve here, because hiding has to begin in the middle of the line.
        for (;;) {
            const int byte = channel_.ReadByte(60000);
            if (byte == -2)
                return false;
            if (byte < 0 || byte == '\n')
                continue;
            if (echo_ && (!hidden || settings_.echoSecrets))
                Say(std::string(1, static_cast<char>(byte)));
            if (byte == '\r')
                break;
            if (line.size() < 256)
                line += static_cast<char>(byte);
            // Tested after each byte, so it holds when the fourth arrives: of "nui abc" the first
            // four are echoed and "abc" is not.
            if (Upper(line) == "NUI ")
                hidden = true;
        }
        command = Trim(line);
        const std::string word = Upper(command.substr(0, command.find(' ')));
        const std::string rest = command.find(' ') == std::string::npos ? "" : Trim(command.substr(command.find(' ')));
        if (command.empty())
            continue;
        if (word == "NUI") {
            Say("\r\npassword: ");
            std::string password;
            if (ReadLine(password, true) == Got::Gone)
                return false;
            // The same answer for a wrong identity and a wrong password.
            loggedOn = !settings_.identity.empty() && rest == settings_.identity && password == settings_.password;
            // A refused attempt also ends an earlier logon, since the flag is set anew each time.
            // Without an identity in the settings nobody gets on.
            Say(loggedOn ? "\r\nNUI active\r\n" : "\r\nERR NUI rejected\r\n");
            *why = loggedOn ? "logged on, no call requested" : "identity or password refused";
        } else if (word == "PROF") {
            // A numeric profile is accepted without an answer and changes nothing.
            if (!AllDigits(rest))
                Say("\r\nERR\r\n");
        } else if (word == "SET") {
            if (!SetParameters(rest))
                Say("\r\nERR\r\n");
        } else if (AllDigits(command)) {
            // Tested before the address, so a caller without a logon gets NA whether or not the
            // address exists.
            if (!loggedOn) {
                Say("\r\nclr NA\r\n");   // access barred without a logon
                *why = "call request without a logon cleared";
            } else if (command != settings_.address) {
                Say("\r\nclr NP\r\n");   // no such address
                *why = "call to " + command + " cleared";
            } else {
                Say("\r\n" + command + " connected\r\n");
                *why = "connected";
                return true;
            }
        } else {
            Say("\r\nERR\r\n");
        }
    }
}
