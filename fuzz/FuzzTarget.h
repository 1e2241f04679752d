#pragma once
// The two functions every fuzz target defines: the one input (the entry
// libFuzzer calls) and the seeds our own code makes for its corpus
// (tests/fixtures/fuzz/<reader>/, written with --write-seeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace stratum::fuzz {

std::vector<std::string> make_seeds();

}  // namespace stratum::fuzz
