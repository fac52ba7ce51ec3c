/*
 * Separates what a list entry shows from the value it stands for.
 */
#include "ChoiceText.h"

// Ohio^OH gives Ohio and OH; later carets stay in the alternate, so a^b^c gives a and b^c.
void SplitEntry(const std::string& entry, std::string* shown, std::string* alt)
{
    std::string::size_type caret = entry.find('^');
    if (caret == std::string::npos) {
        *shown = entry;
        *alt = entry;
        return;
    }
    *shown = entry.substr(0, caret);
    *alt = entry.substr(caret + 1);
}
