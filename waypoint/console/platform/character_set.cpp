#include "platform/character_set.hpp"

#include <langinfo.h>

#include <clocale>

namespace waypoint::console {

namespace {

// "UTF-8", also written "utf8" and the like.
bool NamesUtf8(const char* codeset) {
    const char* wanted = "UTF8";
    for (const char* c = codeset;; ++c) {
        if (*c == '-') continue;
        const char upper = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
        if (upper != *wanted) return false;
        if (upper == '\0') return true;
        ++wanted;
    }
}

}  // namespace

bool TerminalUsesUtf8() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
    const bool utf8 = NamesUtf8(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, "C");
    return utf8;
}

}  // namespace waypoint::console
