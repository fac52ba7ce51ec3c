/*
 * Tells the wizard's tags from the registration's own and derives a hash that comes out equal for
 * the same product and fields in any order.
 */
#include "Arrival.h"

#include "Sha256.h"

#include <algorithm>

bool IsWizardOwnTag(const std::string& tag)
{
    if (tag.empty())
        return false;
    const char c = tag[0];
    return c == ';' || c == '_' || (c >= 'a' && c <= 'z');
}

std::string ProductOf(const CentreFields& fields)
{
    for (const CentreField& f : fields)
        if (f.tag == "PROD")
            return f.value;
    return std::string();
}

std::string IdentityOf(const CentreFields& fields)
{
    CentreFields sorted;
    for (const CentreField& f : fields)
        if (!IsWizardOwnTag(f.tag))
            sorted.push_back(f);
    // The value decides between equal tags, so repeated tags also end up in one fixed order.
    std::sort(sorted.begin(), sorted.end(), [](const CentreField& a, const CentreField& b) {
        return a.tag != b.tag ? a.tag < b.tag : a.value < b.value;
    });
    // Each part with its length before it, so no two lists meet in one text.
    std::string canonical;
    auto part = [&](const std::string& bytes) {
        // "PROD" becomes "4:PROD". Without lengths, "AB" with "C" would read the same as "A" with
        // "BC".
        canonical += std::to_string(bytes.size());
        canonical += ':';
        canonical += bytes;
    };
    part(ProductOf(fields));
    for (const CentreField& f : sorted) {
        part(f.tag);
        part(f.value);
    }
    return Sha256(canonical);
}
