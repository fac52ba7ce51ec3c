/*
 * Splits a joined value into caption indexes by repeatedly stripping a matching caption from its
 * front, stopping where none matches.
 */
#include "MultiGroupValue.h"

std::vector<std::size_t> MatchMultiGroupValue(const std::vector<std::string>& captions, const std::string& text)
{
    std::vector<std::size_t> found;
    std::string rest = text;
    while (!rest.empty()) {
        std::size_t i = 0;
        for (; i < captions.size(); ++i)
            if (!captions[i].empty() && rest.compare(0, captions[i].size(), captions[i]) == 0)
                break;
        if (i == captions.size())
            break;
        found.push_back(i);
        // Captions Red and Blue against BlueRed give 1, then 0. Skipping empty captions guarantees
        // that each pass shortens the text.
        rest.erase(0, captions[i].size());
    }
    return found;
}
