// The characters of a multibyte character set other than UTF-8 (EUC-JP, GB18030, Big5, ...), as
// the locale that OutputDisplay loaded for LC_CTYPE groups and measures them (POSIX).
#include <wchar.h>  // wcwidth

#include <cwchar>
#include <cwctype>

#include "standing.hpp"

int LocaleCharacterLength(const char* s, std::size_t iLeft) {
    // These sets keep no shift state between characters: each one is read from the start state.
    std::mbstate_t state{};
    wchar_t wcCharacter = 0;
    const std::size_t iLength = std::mbrtowc(&wcCharacter, s, iLeft, &state);
    // (size_t)-1: no character of the set; (size_t)-2: cut short by the end of the text.
    if (iLength == 0 || iLength > iLeft) {
        return 0;
    }
    // A width of 0 is what the C library gives the bidi controls, the other format characters
    // and the combining marks, -1 what it gives the controls (C1 included) and the characters
    // whose width it does not know.
    const int iColumns = wcwidth(wcCharacter);
    if (std::iswprint(static_cast<std::wint_t>(wcCharacter)) == 0 || iColumns < 1) {
        return 0;
    }
    return static_cast<int>(iLength);
}
