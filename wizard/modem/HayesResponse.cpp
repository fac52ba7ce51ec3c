/*
 * Recognises modem answers by searching them for the forms in a fixed table, and joins the parts
 * of a command into one string.
 */
#include "HayesResponse.h"

#include <cstdlib>

namespace {
struct ResultRow {
    const char* verbose;
    const char* numeric;
    const char* code;
};
// Row order matters because the search runs upwards. The bare "CONNECT" sits above the exact
// speeds, so it is tried after them: "CONNECT 2400" gives 10, while "CONNECT 9600" falls through
// to 99.
const ResultRow kResults[] = {
    {"\r\nOK\r\n", "\r0\r", "0\r"},
    {"CONNECT", "\r99\r", "99\r"},
    {"\r\nCONNECT\r\n", "\r1\r", "1\r"},
    {"\r\nRING\r\n", "\r2\r", "2\r"},
    {"\r\nNO CARRIER\r\n", "\r3\r", "3\r"},
    {"\r\nERROR\r\n", "\r4\r", "4\r"},
    {"\r\nCONNECT 1200\r\n", "\r5\r", "5\r"},
    {"\r\nNO DIAL TONE\r\n", "\r6\r", "6\r"},
    {"\r\nNO DIALTONE\r\n", "\r6\r", "6\r"},
    {"\r\nBUSY\r\n", "\r7\r", "7\r"},
    {"\r\nNO ANSWER\r\n", "\r8\r", "8\r"},
    {"JUNK", "JUNK", "JUNK"},
    {"\r\nCONNECT 2400\r\n", "\r10\r", "10\r"},
    {"\r\nCONNECT FAST\r\n", "\r50\r", "50\r"},
    {"\r\nRRING\r\n", "\r52\r", "52\r"},
};
}  // namespace

int MatchResponse(const std::string& answer, std::string* matched)
{
    // All verbose forms are tried before any numeric one. The start index 14 is the table's last
    // row and must change with its size.
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 14; row >= 0; --row) {
            const char* form = pass == 0 ? kResults[row].verbose : kResults[row].numeric;
            if (answer.find(form) != std::string::npos) {
                if (matched)
                    *matched = kResults[row].verbose;
                // Leading digits; "JUNK" reads as 0.
                return std::atoi(kResults[row].code);
            }
        }
    if (matched)
        matched->clear();
    return -1;
}

std::string ComposeCommand(const std::string& prefix, const std::string& echo, const std::string& quiet,
                           const std::string& command, const std::string& suffix)
{
    // Nothing is put between the parts, so the suffix has to bring the carriage return.
    return prefix + echo + quiet + command + suffix;
}
