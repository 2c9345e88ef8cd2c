#include "ListOrder.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// French collation whatever the user's locale: the lists hold French names,
// and their order must not change from one machine to another. Accents
// count, case does not (secondary strength); blanks and punctuation count
// as characters.
UCollator* Collator()
{
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("fr", &status);
        if (U_FAILURE(status))
            return std::unique_ptr<UCollator, CollatorCloser>();
        ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(c, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        return std::unique_ptr<UCollator, CollatorCloser>(c);
    }();
    return collator.get();
}

// The next code point of a UTF-8 text from offset, which moves past it; a
// malformed sequence reads as a negative value.
UChar32 NextCodePoint(const std::string& text, int32_t& offset)
{
    UChar32 c = 0;
    U8_NEXT(text.data(), offset, int32_t(text.size()), c);
    return c;
}

} // namespace

bool ListTextLess(const std::string& a, const std::string& b)
{
    UCollator* collator = Collator();
    if (!collator)
        return a < b; // no collation data: byte order keeps the lists usable
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
    return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    int32_t t = 0, p = 0;
    while (p < int32_t(prefix.size())) {
        if (t >= int32_t(text.size()))
            return false;
        const UChar32 a = NextCodePoint(text, t);
        const UChar32 b = NextCodePoint(prefix, p);
        if (u_foldCase(a, U_FOLD_CASE_DEFAULT) != u_foldCase(b, U_FOLD_CASE_DEFAULT))
            return false;
    }
    return true;
}

void SortListTexts(std::vector<std::string>& texts)
{
    std::stable_sort(texts.begin(), texts.end(), ListTextLess);
}

int FindPrefixRow(const std::vector<std::string>& texts, const std::string& prefix)
{
    for (std::size_t row = 0; row < texts.size(); ++row)
        if (StartsWithNoCase(texts[row], prefix))
            return int(row);
    return -1;
}
