#include "platform/terminal_character_set.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/posix/terminal.hpp"

namespace waypoint::console {

namespace {

// `codeset` in upper case without hyphens or underscores, so that each spelling of a name is
// the same: "UTF-8", "utf8" and "UTF_8" are "UTF8".
std::string Normalized(std::string_view codeset) {
    std::string normal;
    for (const char c : codeset) {
        if (c == '-' || c == '_') continue;
        normal += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return normal;
}

// The names the C libraries in use give the character set of the C and POSIX locales.
bool NamesAscii(const std::string& codeset) {
    return codeset == "ANSIX3.41968" || codeset == "ASCII" || codeset == "USASCII" ||
           codeset == "646";
}

// The names of the multibyte sets other than UTF-8 that locales are made with: the EUC sets
// (eucJP, EUC-KR, EUC-TW), Big5 and Big5-HKSCS, the Chinese GB sets, Shift_JIS, the Korean UHC
// and Johab, and the Windows code pages of the same sets.
bool NamesMultibyte(const std::string& codeset) {
    if (codeset.starts_with("EUC") || codeset.starts_with("BIG5")) return true;
    for (const char* name : {"GB2312", "GBK", "GB18030", "SJIS", "SHIFTJIS", "CP932", "CP936",
                             "CP949", "CP950", "UHC", "JOHAB"}) {
        if (codeset == name) return true;
    }
    return false;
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

TerminalCharacters TerminalCharacterSet() {
    std::string codeset;
    bool multibyte = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        codeset = Normalized(nl_langinfo(CODESET));
        multibyte = MB_CUR_MAX > 1;
        std::setlocale(LC_CTYPE, "C");
    } else {
        // Not installed: the program cannot ask the locale, but its name still says what the
        // user's terminal is set to show.
        codeset = Normalized(NamedCodeset());
        multibyte = NamesMultibyte(codeset);
    }
    // A terminal that says it sends UTF-8 (IUTF8) is taken at its word where the locale names no
    // other set; a locale that names another set is what the terminal shows.
    if (codeset == "UTF8" || (NamesAscii(codeset) && TerminalSendsUtf8()))
        return {.characters = CharacterSet::kUtf8};
    if (multibyte) {
        return {.characters = CharacterSet::kBytes, .bytes_above_ascii_as_question_marks = true};
    }
    return {.characters = CharacterSet::kEightBit};
}

}  // namespace waypoint::console
