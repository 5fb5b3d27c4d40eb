#include "run_error_throwing.hpp"

namespace waypoint {

// No hook is ever called: a thrown run-time error writes nothing.
void SetRunErrorHook(RunErrorHook) {}

void RunError(Place place) { throw RunErrorThrown{place}; }

}  // namespace waypoint
