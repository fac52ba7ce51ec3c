#pragma once
#include <string>

// The stored logon lines are kept scrambled: each byte XOR the key byte at
// its position modulo 8. The same call scrambles and unscrambles.
void Scramble(std::string& text, const char* key8);
