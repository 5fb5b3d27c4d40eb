#include "platform/terminal_character_set.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/posix/terminal.hpp"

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

// The character set that a locale's name gives, for a locale that is not installed: the part of
// "language_TERRITORY.codeset@modifier" between the '.' and the '@'. The name is the one the C
// library looks at for the character type: LC_ALL, LC_CTYPE or LANG, the first that is set and
// not empty. No codeset (C, POSIX, or a name without one) is ASCII.
std::string NamedCodeset() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name = value;
        const std::size_t dot = name.find('.');
        if (dot == std::string_view::npos) return "ASCII";
        const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
        return codeset.empty() ? "ASCII" : std::string(codeset);
    }
    return "ASCII";
}

}  // namespace

CharacterSet TerminalCharacterSet() {
    std::string codeset;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        codeset = nl_langinfo(CODESET);
        std::setlocale(LC_CTYPE, "C");
    } else {
        // Not installed: the program cannot ask the locale, but its name still says what the
        // user's terminal is set to show.
        codeset = NamedCodeset();
    }
    const bool utf8 = Names(codeset.c_str(), "UTF8");
    const bool ascii = NamesAscii(codeset.c_str());
    // A terminal that says it sends UTF-8 (IUTF8) is taken at its word where the locale names no
    // other set; a locale that names an 8-bit set is what the terminal shows.
    if (utf8 || (ascii && TerminalSendsUtf8())) return CharacterSet::kUtf8;
    return CharacterSet::kEightBit;
}

}  // namespace waypoint::console
