#include "answers.hpp"

#include "number_input.hpp"
#include "places.hpp"

namespace waypoint {

Real ReadAnswer(LineSource& in, Answer which) {
    switch (which) {
    case Answer::DepartureX:
        return ReadNumber(in, places::kMalformedDepartureX, places::kStoreDepartureX);
    case Answer::DepartureY:
        return ReadNumber(in, places::kMalformedDepartureY, places::kStoreDepartureY);
    case Answer::DestinationX:
        return ReadNumber(in, places::kMalformedDestinationX, places::kStoreDestinationX);
    case Answer::DestinationY:
        break;
    }
    return ReadNumber(in, places::kMalformedDestinationY, places::kStoreDestinationY);
}

}  // namespace waypoint
