#pragma once
#include <ostream>
#include <string>
#include <vector>

// One field of a registration: a four-byte tag and its value, both exactly
// the bytes that arrived (Windows-1252 text from the wizard).
struct CentreField {
    std::string tag;
    std::string value;
    bool operator==(const CentreField& o) const { return tag == o.tag && value == o.value; }
};

// The fields of one registration as the text forms carry them: the headers
// first, then the fields, without the wizard's own (tags that begin with
// ';', '_' or a lower-case letter).
using CentreFields = std::vector<CentreField>;

// Whether a tag is the wizard's own, never part of what a registration says.
bool IsWizardOwnTag(const std::string& tag);
// The value of the header PROD, or empty.
std::string ProductOf(const CentreFields& fields);
// What makes two deliveries one registration: the same product and the
// same tags with the same values, in whatever order they came (the methods
// order nothing differently today, but order says nothing about the
// buyer). The wizard's own tags never take part: the chosen method, the
// modem's name and the dialling prefix differ from one attempt to the next.
std::string IdentityOf(const CentreFields& fields);

// For test failures: TAG:"value" with the bytes outside text as \xNN.
inline void PrintTo(const CentreField& f, std::ostream* out)
{
    *out << f.tag << ":\"";
    for (unsigned char c : f.value) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            *out << c;
        } else {
            static const char digits[] = "0123456789abcdef";
            *out << "\\x" << digits[c >> 4] << digits[c & 15];
        }
    }
    *out << '"';
}
