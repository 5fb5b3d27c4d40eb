// Writes a descrambled savegame image for standing to read:
//   make_savegame OUTPUT NAME KILLS FEDERAL IMPERIAL
// The build runs it to make the sample jameson.sav (JAMESON, 250, 300, 100).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "savegame_image.hpp"

namespace {

// Leaves value untouched on failure. Leading white space and a sign pass, as strtol accepts them.
bool ParseCount(const char* text, std::int16_t& value) {
    // strtol sets errno on overflow but never clears it, so an older error would look like a
    // failure here.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // An empty argument gives end == text, "12x" stops at the x, and 40000 would wrap to -25536 in
    // the cast below.
    if (errno != 0 || end == text || *end != '\0' || parsed < -32768 || parsed > 32767) {
        return false;
    }
    value = static_cast<std::int16_t>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::int16_t kills = 0;
    std::int16_t federal = 0;
    std::int16_t imperial = 0;
    // The argc test comes first so that argv[3] to argv[5] exist when parsed.
    if (argc != 6 || !ParseCount(argv[3], kills) || !ParseCount(argv[4], federal) ||
        !ParseCount(argv[5], imperial)) {
        std::fprintf(stderr,
                     "usage: make_savegame OUTPUT NAME KILLS FEDERAL IMPERIAL\n"
                     "  (counts are signed 16-bit: -32768 to 32767)\n");
        return 2;
    }
    const std::string image = savegame_image::Make(argv[2], kills, federal, imperial);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(image.data(), 1, image.size(), out) == image.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts too; calling it first
    // closes the file even after a short write.
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
