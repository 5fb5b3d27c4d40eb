#include "platform/character_set.hpp"

#include <langinfo.h>

#include <clocale>

#include "platform/terminal.hpp"

namespace waypoint::console {

namespace {

// Whether `codeset` is `wanted` (upper case, no hyphens), written in any case and with or
// without hyphens or underscores: "UTF-8", "utf8".
bool Names(const char* codeset, const char* wanted) {
    for (const char* c = codeset;; ++c) {
        if (*c == '-' || *c == '_') continue;
        const char upper = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
        if (upper != *wanted) return false;
        if (upper == '\0') return true;
        ++wanted;
    }
}

// The names the C libraries in use give the character set of the C and POSIX locales.
bool NamesAscii(const char* codeset) {
    return Names(codeset, "ANSIX3.41968") || Names(codeset, "ASCII") || Names(codeset, "USASCII") ||
           Names(codeset, "646");
}

}  // namespace

CharacterSet TerminalCharacterSet() {
    bool ascii = true;  // a locale that cannot be set is the C locale
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = Names(codeset, "UTF8");
        ascii = NamesAscii(codeset);
        std::setlocale(LC_CTYPE, "C");
    }
    if (utf8 || (ascii && TerminalSendsUtf8())) return CharacterSet::kUtf8;
    return CharacterSet::kEightBit;
}

}  // namespace waypoint::console
