// How the report's output takes the bytes of a name (POSIX): a terminal, and then whether its
// character set is UTF-8, another multibyte set, or anything else.
#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "standing.hpp"

namespace {

// Whether a codeset name is UTF-8: "UTF-8" or "utf8", in any case, up to its end or an '@'.
bool CodesetIsUtf8(const char* sCodeset) {
    char sFolded[5] = {};
    std::size_t iFolded = 0;
    for (const char* p = sCodeset; *p != '\0' && *p != '@'; ++p) {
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
    return sCodeset != nullptr && CodesetIsUtf8(sCodeset + 1);
}

// Whether the user's locale, loaded for LC_CTYPE, has a multibyte character set other than
// UTF-8 (EUC-JP, GB18030, Big5, ...): only the C library knows how such a set groups bytes
// into characters. It stays loaded then, for LocaleCharacterLength. Otherwise LC_CTYPE goes
// back to the C locale, the program's locale until here, and the terminal is taken as an 8-bit
// one, whose bytes 0x80-0x9F are controls: so it is where the locale is not installed, where its
// set has one byte for each character, and where the set is UTF-8 but the name does not say so.
// Only LC_CTYPE is loaded, so numbers are formatted as in the C locale.
bool LoadsMultibyteLocale() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        return false;
    }
    if (MB_CUR_MAX > 1 && !CodesetIsUtf8(nl_langinfo(CODESET))) {
        return true;
    }
    std::setlocale(LC_CTYPE, "C");
    return false;
}

}  // namespace

std::int16_t OutputDisplay() {
    if (isatty(fileno(fOutput)) == 0) {
        return kNameAsRead;
    }
    if (LocaleNamesUtf8()) {
        return kNameOnUtf8Terminal;
    }
    // In an 8-bit character set the bytes 0x80-0x9F are the C1 controls (0x9B is CSI).
    return LoadsMultibyteLocale() ? kNameOnMultibyteTerminal : kNameOnEightBitTerminal;
}
