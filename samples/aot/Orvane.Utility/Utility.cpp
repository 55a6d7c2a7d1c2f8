// The sample game's ahead-of-time utility image: shipped with the package, loaded before the
// logic modules, whose code links against it.
#include <string>

extern "C" int orvane_utility_clamp_runs(int runs) { return runs < 1 ? 1 : runs; }
