/*
 * Makes random ids and converts ids to and from IFC's 22 characters. `generate` draws on a
 * generator that belongs to the calling thread and is seeded when first needed. The two
 * conversions mirror each other: both shift their input into `bits` and take output from it
 * whenever `bitCount` shows enough waiting. Four bits of padding in front turn the 128 bits into
 * 132, which is 22 times 6.
 */
#include "Core/Guid.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace kelm {
namespace {

// IFC writes the 128 bits as a number in base 64: the first digit holds two bits, each of the other 21 six.
constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
constexpr int paddingBits = 4;

// Eight words of entropy feed the seed, since a single 32-bit one would allow only 2^32 different
// sequences.
std::mt19937_64 seededGenerator() {
    std::random_device device;
    std::array<std::uint32_t, 8> entropy{};
    std::ranges::generate(entropy, std::ref(device));
    std::seed_seq seed(entropy.begin(), entropy.end());
    return std::mt19937_64(seed);
}

/// Empty until this thread makes an id.
std::optional<std::mt19937_64>& threadGenerator() {
    thread_local std::optional<std::mt19937_64> generator;
    return generator;
}

/// A child's only thread is the one that forked, and would go on with its parent's sequence.
void dropGeneratorInForkedChildren() {
#ifndef _WIN32
    // The static makes this happen once per process, whichever thread comes first. If it throws,
    // the static stays uninitialised and the next call tries again.
    [[maybe_unused]] static const bool isRegistered = [] {
        const int error = pthread_atfork(nullptr, nullptr, [] { threadGenerator().reset(); });
        if (error != 0) throw std::system_error(error, std::generic_category(), "pthread_atfork");
        return true;
    }();
#endif
}

}  // namespace

Guid Guid::generate() {
    std::optional<std::mt19937_64>& generator = threadGenerator();
    if (!generator) {
        // This comes before seeding, so that no generator exists without the fork handler.
        dropGeneratorInForkedChildren();
        generator = seededGenerator();
    }
    const std::array<std::uint64_t, 2> random{(*generator)(), (*generator)()};
    Guid guid;
    std::memcpy(guid.bytes.data(), random.data(), guid.bytes.size());
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // variant 1
    return guid;
}

std::optional<Guid> Guid::fromIfcString(std::string_view text) {
    if (text.size() != ifcLength) return std::nullopt;
    Guid guid;
    auto byte = guid.bytes.begin();
    std::size_t bits = 0;
    int bitCount = -paddingBits;
    for (const char character : text) {
        const std::size_t digit = digits.find(character);
        // The first character carries only two bits of the id, so a digit above 3 would not fit
        // into 128 bits.
        if (digit == std::string_view::npos || (bitCount < 0 && digit > 3)) return std::nullopt;
        bits = bits << 6 | digit;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *byte++ = static_cast<std::uint8_t>(bits >> bitCount);
        }
    }
    return guid;
}

std::array<char, Guid::ifcLength> Guid::toIfcCharacters() const {
    std::array<char, ifcLength> text{};
    auto character = text.begin();
    std::size_t bits = 0;
    int bitCount = paddingBits;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        // A first byte of FF makes `bitCount` 12 and gives two digits: FF >> 6 is 3, and the low
        // six bits are 63, written as $.
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) *character++ = digits[bits >> (bitCount - 6) & 63];
    }
    return text;
}

std::string Guid::toIfcString() const {
    const auto text = toIfcCharacters();
    return {text.begin(), text.end()};
}

}  // namespace kelm
