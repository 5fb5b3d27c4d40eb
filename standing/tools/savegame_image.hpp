#pragma once

// Builds the bytes of a descrambled savegame image holding the four fields that standing reads.
// Used by the sample-savegame generator and by the tests' fixtures.

#include <cstddef>
#include <cstdint>
#include <string>

namespace savegame_image {

inline constexpr std::size_t kKillsOffset = 35117;     // 0x892D
inline constexpr std::size_t kFederalOffset = 35120;   // 0x8930
inline constexpr std::size_t kImperialOffset = 35122;  // 0x8932
inline constexpr std::size_t kNameOffset = 35144;      // 0x8948
inline constexpr std::size_t kNameBytes = 7;
// The image is padded to this size; standing reads nothing past the name field.
inline constexpr std::size_t kImageSize = 36864;

inline void PutCount(std::string& image, std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    image[offset] = static_cast<char>(bits & 0xFFu);
    image[offset + 1] = static_cast<char>(bits >> 8);
}

// The name is stored in the 7 name bytes (longer names are cut, shorter ones zero-padded).
inline std::string Make(const std::string& name, std::int16_t kills, std::int16_t federal,
                        std::int16_t imperial) {
    std::string image(kImageSize, '\0');
    PutCount(image, kKillsOffset, kills);
    PutCount(image, kFederalOffset, federal);
    PutCount(image, kImperialOffset, imperial);
    image.replace(kNameOffset, name.size() < kNameBytes ? name.size() : kNameBytes,
                  name.substr(0, kNameBytes));
    return image;
}

}  // namespace savegame_image
