// The commander's name and the savegame's file name as the report prints them. To a file or a
// pipe they go out exactly as they are, byte for byte, so that scripts see what the savegame
// holds and what was typed. On a terminal their bytes could drive the terminal itself: ESC starts
// an escape sequence (ESC ] opens a title that swallows the rest of the report), CR and BS move
// the cursor over what is already shown. There every byte that the terminal takes as a control
// is shown as `cat -v` shows it, in caret notation: ^[ for ESC, ^? for DEL, M-^[ for the 8-bit
// control 0x9B. In a multibyte character set other than UTF-8 a name is taken character by
// character as the user's locale reads it, and every byte that is not part of a character shown
// whole gets that notation too.
#include <cstring>

#include "standing.hpp"

namespace {

// Whether the byte is a control in one of the terminal forms: the C0 controls but for the line
// feed (which ends the name and is printed as the line end it is), DEL, and the 8-bit controls.
bool MayBeControl(unsigned char c) { return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F); }

// One byte as `cat -v` shows it: ^@ to ^_ for 0x00-0x1F, ^? for 0x7F, and M- before the form of
// the byte less 0x80 for the bytes from 0x80 on.
void PrintCaretForm(unsigned char c) {
    if (c >= 0x80) {
        std::fputs("M-", fOutput);
        c = static_cast<unsigned char>(c - 0x80);
    }
    if (c < 0x20 || c == 0x7F) {
        std::fputc('^', fOutput);
        c = static_cast<unsigned char>(c ^ 0x40);
    }
    std::fputc(c, fOutput);
}

// The length of the well-formed UTF-8 character at s (shortest form, no surrogate, at most
// U+10FFFF), with its code point; 0 where s holds none. The name ends at a zero byte, which is
// never a continuation byte, so the look ahead stops there.
int Utf8Character(const unsigned char* s, std::uint32_t& uCodePoint) {
    int iLength = 0;
    std::uint32_t uMinimum = 0;
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        iLength = 2;
        uMinimum = 0x80;
        uCodePoint = s[0] & 0x1Fu;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        iLength = 3;
        uMinimum = 0x800;
        uCodePoint = s[0] & 0x0Fu;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        iLength = 4;
        uMinimum = 0x10000;
        uCodePoint = s[0] & 0x07u;
    } else {
        return 0;
    }
    for (int i = 1; i < iLength; ++i) {
        if ((s[i] & 0xC0u) != 0x80u) {
            return 0;
        }
        uCodePoint = (uCodePoint << 6) | (s[i] & 0x3Fu);
    }
    if (uCodePoint < uMinimum || uCodePoint > 0x10FFFF ||
        (uCodePoint >= 0xD800 && uCodePoint <= 0xDFFF)) {
        return 0;
    }
    return iLength;
}

// sName in kNameOnMultibyteTerminal: each character that LocaleCharacterLength has as shown
// whole goes out as it is, each other byte in caret notation, but for the line feed. Every byte
// from 0x80 on that is not part of a shown character is in that notation, 0xA0-0xFF too: alone
// it could start a character on the terminal with the bytes that follow it.
void PrintInLocale(const char* sName) {
    std::size_t iLeft = std::strlen(sName);
    while (iLeft > 0) {
        const int iLength = LocaleCharacterLength(sName, iLeft);
        if (iLength > 0) {
            std::fwrite(sName, 1, static_cast<std::size_t>(iLength), fOutput);
        } else if (*sName == '\n') {
            std::fputc('\n', fOutput);
        } else {
            PrintCaretForm(static_cast<unsigned char>(*sName));
        }
        const std::size_t iTaken = iLength > 0 ? static_cast<std::size_t>(iLength) : 1;
        sName += iTaken;
        iLeft -= iTaken;
    }
}

// Prints sText to fOutput in the form for fOutput.
void PrintForOutput(const char* sText) {
    // Most texts are printable ASCII and line feeds: then neither the output nor the character
    // set is looked at, and the text goes out as it is. Any other byte may be a control, or part
    // of a character that a multibyte set has as one.
    bool bMayNeedDisplay = false;
    for (const char* p = sText; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        bMayNeedDisplay = bMayNeedDisplay || MayBeControl(c) || c >= 0x80;
    }
    PrintName(sText, bMayNeedDisplay ? OutputDisplay() : kNameAsRead);
}

}  // namespace

void PrintName(const char* sName, std::int16_t iDisplay) {
    if (iDisplay == kNameAsRead) {
        std::fputs(sName, fOutput);
        return;
    }
    if (iDisplay == kNameOnMultibyteTerminal) {
        PrintInLocale(sName);
        return;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(sName);
    while (*s != 0) {
        // In UTF-8 a character is shown whole, but for the C1 controls U+0080-U+009F, whose
        // two bytes are both shown in caret notation as `cat -v` shows them (M-BM-^[ for
        // U+009B). A byte that is no part of a well-formed character is taken on its own.
        std::uint32_t uCodePoint = 0;
        const int iLength = iDisplay == kNameOnUtf8Terminal ? Utf8Character(s, uCodePoint) : 0;
        if (iLength > 0) {
            for (int i = 0; i < iLength; ++i) {
                if (uCodePoint <= 0x9F) {
                    PrintCaretForm(s[i]);
                } else {
                    std::fputc(s[i], fOutput);
                }
            }
            s += iLength;
            continue;
        }
        const bool bEightBitControl = *s >= 0x80 && *s <= 0x9F;
        if (MayBeControl(*s) && (!bEightBitControl || iDisplay != kNameOnTerminal)) {
            PrintCaretForm(*s);
        } else {
            std::fputc(*s, fOutput);
        }
        ++s;
    }
}

void PrintCommanderName() { PrintForOutput(sCommanderName); }

void PrintFileName() { PrintForOutput(sFileName); }
