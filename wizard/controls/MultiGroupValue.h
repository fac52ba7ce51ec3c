#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The members a multiple-choice group's value names, in the order they are
// found: each time, the first member whose caption is not empty and starts
// what is left of the text; its caption is then taken off the front.
std::vector<std::size_t> MatchMultiGroupValue(const std::vector<std::string>& captions, const std::string& text);
