// How the report's output takes the bytes of a name (POSIX): a terminal, and then whether its
// character set is UTF-8, or anything else.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "standing.hpp"

namespace {

// The character set named by the locale in force for characters: LC_ALL, else LC_CTYPE, else
// LANG, the first that is set and not empty (the order setlocale follows). Only the name is
// read, no locale is loaded: the name says what the terminal was set up for even where that
// locale is not installed here. UTF-8 is the codeset part (between '.' and '@') "UTF-8" or
// "utf8", in any case.
bool LocaleNamesUtf8() {
    static const char* const kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    const char* sLocale = nullptr;
    for (const char* sVariable : kVariables) {
        sLocale = std::getenv(sVariable);
        if (sLocale != nullptr && *sLocale != '\0') {
            break;
        }
    }
    if (sLocale == nullptr || *sLocale == '\0') {
        return false;
    }
    const char* sCodeset = std::strchr(sLocale, '.');
    if (sCodeset == nullptr) {
        return false;
    }
    char sFolded[5] = {};
    std::size_t iFolded = 0;
    for (const char* p = sCodeset + 1; *p != '\0' && *p != '@'; ++p) {
        if (*p == '-') {
            continue;
        }
        if (iFolded == 4) {
            return false;
        }
        sFolded[iFolded++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return std::strcmp(sFolded, "utf8") == 0;
}

}  // namespace

std::int16_t OutputDisplay() {
    if (isatty(fileno(fOutput)) == 0) {
        return kNameAsRead;
    }
    // In an 8-bit character set the bytes 0x80-0x9F are the C1 controls (0x9B is CSI).
    return LocaleNamesUtf8() ? kNameOnUtf8Terminal : kNameOnEightBitTerminal;
}
