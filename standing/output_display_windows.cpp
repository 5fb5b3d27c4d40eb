// How the report's output takes the bytes of a name (Windows): a console, and then how its
// output code page reads the bytes 0x80-0x9F.
#include <io.h>
#include <windows.h>

#include "standing.hpp"

std::int16_t OutputDisplay() {
    // A console is what has a console mode; _isatty would also say yes for NUL and a printer.
    const auto hOutput = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fOutput)));
    DWORD dwMode = 0;
    if (hOutput == INVALID_HANDLE_VALUE || GetConsoleMode(hOutput, &dwMode) == 0) {
        return kNameAsRead;
    }
    const UINT uCodePage = GetConsoleOutputCP();
    if (uCodePage == CP_UTF8) {
        return kNameOnUtf8Terminal;
    }
    // The console turns each byte into a character of its code page before it looks for
    // controls. The OEM code pages (437, 850, ...) have letters at 0x80-0x9F, which stay as they
    // are; a code page that has a C1 control there (or no character at all) gets all 32 shown.
    for (int i = 0x80; i <= 0x9F; ++i) {
        const char cByte = static_cast<char>(i);
        wchar_t wcCharacter = 0;
        if (MultiByteToWideChar(uCodePage, MB_ERR_INVALID_CHARS, &cByte, 1, &wcCharacter, 1) != 1 ||
            (wcCharacter >= 0x80 && wcCharacter <= 0x9F)) {
            return kNameOnEightBitTerminal;
        }
    }
    return kNameOnTerminal;
}
