// How many cases a test of random inputs runs. ZELVORA_RANDOM_CASES gives the share of the full
// count in percent (1 to 100); the full run (./test.sh) sets 100, and without it a tenth keeps
// the everyday loop fast. Every test runs at least one case.
#pragma once

namespace zelvora::testing {

int RandomCases(int full);

}  // namespace zelvora::testing
