// Fuzz target: the number writer. The input's bytes are taken as float and double bit patterns
// (every value, not-finite ones and subnormals included), each shown through every fixed pattern
// the windows use and through the plain conversion, under each set of conventions.

#include "properties.h"

#include <cstdint>
#include <cstring>

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
        float single = 0;
        std::memcpy(&single, data + at, sizeof single);
        for (const auto &c : allConventions()) {
            checkPlain(single, c);
            for (const auto pattern : fixedPatterns)
                checkFixed(single, pattern, c);
        }
    }
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data + at, sizeof value);
        for (const auto &c : allConventions()) {
            checkPlain(value, c);
            for (const auto pattern : fixedPatterns)
                checkFixed(value, pattern, c);
        }
    }
    return 0;
}
