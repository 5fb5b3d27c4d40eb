/*
 * Looks up an answer's pair of error places in a constant table and hands both to the shared
 * number reader, so a failure is reported at that answer's own place.
 */
#include "core/answers.hpp"

#include <array>

#include "core/number_input.hpp"
#include "core/places.hpp"

namespace waypoint {
namespace {

// The two check sites of each answer, in the order of Answer.
struct AnswerPlaces {
    Place malformed;
    Place store;
};

constexpr std::array<AnswerPlaces, 4> kAnswerPlaces{{
    {places::kMalformedDepartureX, places::kStoreDepartureX},
    {places::kMalformedDepartureY, places::kStoreDepartureY},
    {places::kMalformedDestinationX, places::kStoreDestinationX},
    {places::kMalformedDestinationY, places::kStoreDestinationY},
}};
// Relies on kDestinationY being the last enumerator: 3 + 1 matches the four rows.
static_assert(static_cast<std::size_t>(Answer::kDestinationY) + 1 == kAnswerPlaces.size());

}  // namespace

Real ReadAnswer(LineSource& in, Answer which) {
    // Unchecked index, so `which` must be a named enumerator; kDestinationX, 2, picks the third
    // row.
    const AnswerPlaces& at = kAnswerPlaces[static_cast<std::size_t>(which)];
    return ReadNumber(in, at.malformed, at.store);
}

}  // namespace waypoint
