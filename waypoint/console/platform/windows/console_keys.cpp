#include "platform/windows/console_keys.hpp"

namespace waypoint::console {

namespace {

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool IsModifierOnly(WORD virtual_key) {
    switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

}  // namespace

ConsoleKey ClassifyKey(const KEY_EVENT_RECORD& key) {
    const auto character = static_cast<unsigned char>(key.uChar.AsciiChar);
    if (key.wVirtualKeyCode == VK_CANCEL) {
        return {key.bKeyDown ? ConsoleKeyKind::kBreak : ConsoleKeyKind::kNone, 0};
    }
    if (!key.bKeyDown) {
        // A character typed as Alt and digits on the numeric pad arrives with the release of Alt.
        if (key.wVirtualKeyCode == VK_MENU && character != 0) {
            return {ConsoleKeyKind::kCharacter, character};
        }
        return {ConsoleKeyKind::kNone, 0};
    }
    if (character != 0) {
        // Alt with a key is an extended key, with no character for the line. AltGr, which
        // types characters on many layouts, is reported as right Alt together with Ctrl.
        if ((key.dwControlKeyState & kAlt) != 0 && (key.dwControlKeyState & kCtrl) == 0) {
            return {ConsoleKeyKind::kExtended, 0};
        }
        return {ConsoleKeyKind::kCharacter, character};
    }
    if (IsModifierOnly(key.wVirtualKeyCode)) {
        return {ConsoleKeyKind::kNone, 0};
    }
    // Some consoles (Wine's on a terminal, for one) report these keys without their character.
    switch (key.wVirtualKeyCode) {
    case VK_BACK:
        return {ConsoleKeyKind::kCharacter, '\b'};
    case VK_TAB:
        return {ConsoleKeyKind::kCharacter, '\t'};
    case VK_RETURN:
        return {ConsoleKeyKind::kCharacter, '\r'};
    case VK_ESCAPE:
        return {ConsoleKeyKind::kCharacter, 0x1b};
    default:
        return {ConsoleKeyKind::kExtended, 0};
    }
}

bool AppendKeyBytes(const KEY_EVENT_RECORD& key, std::string& bytes) {
    const ConsoleKey classified = ClassifyKey(key);
    const WORD repeats = key.wRepeatCount > 0 ? key.wRepeatCount : 1;
    switch (classified.kind) {
    case ConsoleKeyKind::kNone:
        break;
    case ConsoleKeyKind::kBreak:
        return true;
    case ConsoleKeyKind::kCharacter:
        bytes.append(repeats, static_cast<char>(classified.character));
        break;
    case ConsoleKeyKind::kExtended:
        for (WORD i = 0; i < repeats; ++i)
            bytes += kExtendedKeyBytes;
        break;
    }
    return false;
}

}  // namespace waypoint::console
