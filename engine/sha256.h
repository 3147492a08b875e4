#pragma once
// SHA-256 (FIPS 180-4), for checking a data file against the digest the build
// recorded for it. Small and self-contained: the program links no crypto library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using Sha256Digest = std::array<std::uint8_t, 32>;

// Uses the processor's SHA instructions where it has them.
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
// The portable rounds alone, whatever the processor (the tests compare the two).
Sha256Digest Sha256Portable(std::span<const std::uint8_t> bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const Sha256Digest& digest);
