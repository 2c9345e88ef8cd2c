#pragma once
// Order of the converter's sorted lists (systems, short names): as a French
// reader expects, letters first, then accents, then case, so that "École"
// stands with the E's and not after "Z". And the lists' search by the
// beginning of a text, letter case ignored. Texts are UTF-8.
#include <string>
#include <vector>

bool ListTextLess(const std::string& a, const std::string& b);

// Whether text begins with prefix, letter case ignored (Unicode simple
// case folding, character by character).
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// Sorts list texts in place; equal texts keep their order.
void SortListTexts(std::vector<std::string>& texts);

// Row of the first text that begins with prefix (letter case ignored), -1 when none.
int FindPrefixRow(const std::vector<std::string>& texts, const std::string& prefix);
