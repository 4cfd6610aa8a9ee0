#include "core/c_random_generator.h"

CRandomGenerator::CRandomGenerator(unsigned seed) {
    // The state is filled by the "minimal standard" multiplicative step (16807 mod
    // 2^31 - 1, in Schrage's overflow-free form), then the first 310 draws are
    // thrown away so that nearby seeds part ways.
    // The seed is taken as a signed 32-bit word, as the C library does.
    const std::uint32_t first = seed == 0 ? 1U : seed;
    state[0] = first;
    long long word = static_cast<std::int32_t>(first);
    for (std::size_t i = 1; i < kDegree; ++i) {
        const long long high = word / 127773;
        const long long low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += 2147483647;
        }
        state[i] = static_cast<std::uint32_t>(word);
    }
    for (std::size_t i = 0; i < kDegree * 10; ++i) {
        draw();
    }
}

int CRandomGenerator::draw() {
    state[front] += state[rear];
    const auto result = static_cast<int>(state[front] >> 1);
    front = (front + 1) % kDegree;
    rear = (rear + 1) % kDegree;
    return result;
}
