#include "editor/utf8.hpp"

namespace waypoint::console::utf8 {

int SequenceLength(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 1;
}

bool Continues(unsigned char lead, int position, unsigned char b) {
    // The second byte is narrowed after the leads that could otherwise give an overlong form
    // (E0, F0), a surrogate (ED) or a character beyond U+10FFFF (F4).
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (position == 1) {
        switch (lead) {
        case 0xe0:
            low = 0xa0;
            break;
        case 0xed:
            high = 0x9f;
            break;
        case 0xf0:
            low = 0x90;
            break;
        case 0xf4:
            high = 0x8f;
            break;
        default:
            break;
        }
    }
    return b >= low && b <= high;
}

char32_t Decode(const unsigned char* bytes, int length) {
    // The lead byte keeps 7 - length bits of the character, each further byte 6.
    char32_t character = bytes[0] & (0x7fu >> length);
    for (int i = 1; i < length; ++i)
        character = (character << 6) | (bytes[i] & 0x3fu);
    return character;
}

std::size_t Encode(char32_t character, char* out) {
    if (character < 0x80) {
        out[0] = static_cast<char>(character);
        return 1;
    }
    std::size_t length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    // The lead byte: as many top bits set as the sequence has bytes, then the top bits of the
    // character.
    const unsigned lead_marks[5] = {0, 0, 0xc0, 0xe0, 0xf0};
    for (std::size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (character & 0x3f));
        character >>= 6;
    }
    out[0] = static_cast<char>(lead_marks[length] | character);
    return length;
}

}  // namespace waypoint::console::utf8
