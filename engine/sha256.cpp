/*
 * Computes SHA-256 over bytes held in memory and writes digests as hexadecimal text. Digest runs
 * the whole 64-byte blocks straight from the input, then a padded tail built on the stack, through
 * a compress function that updates eight state words in place. On x86-64 that function is picked
 * once from the processor's features, unless the caller asks for the portable one. Both versions
 * take and leave the state in the same word order, so they are interchangeable between calls.
 */
#include "engine/sha256.h"

#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

// Shared by both compress functions: the portable one reads a constant per round, the other loads
// four at a time, so the order matters to both.
constexpr std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Holds for n from 1 to 31; with 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Mixes one 64-byte block into h. All sums are unsigned, so they wrap modulo 2^32 as the algorithm
// requires.
void Compress(std::uint32_t (&h)[8], const std::uint8_t* block) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = BigEndian32(block + 4 * i);
    // Each word needs those 2, 7, 15 and 16 places before it, so the schedule is filled in
    // ascending order.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The eighth working variable is k, since h already names the state.
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                                 RoundConstants[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Shifts from the last variable upwards, so each old value is read before it is
        // overwritten; e takes the old d before d becomes c.
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Added to the state from before the block, not assigned, which chains the blocks together.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

void CompressPortable(std::uint32_t (&h)[8], const std::uint8_t* blocks, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Compress(h, blocks + 64 * i);
}

#if defined(__x86_64__)
// The processors' SHA extensions take a data file's digest at about ten times
// the speed of the portable rounds, which matters to a program that checks the
// file at every start (each pasmir-calc run).
__attribute__((target("sha,sse4.1,ssse3"))) void CompressShaExtensions(std::uint32_t (&h)[8],
                                                                        const std::uint8_t* blocks,
                                                                        std::size_t count) {
    // Reverses the bytes within each 32-bit lane, turning the big-endian message words into native
    // ones.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The state as the instructions hold it: ABEF and CDGH.
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0])), 0xB1);
    // The names list the lanes from high to low. The load gives h g f e, and 0x1B reverses that to
    // e f g h.
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (std::size_t b = 0; b < count; ++b) {
        const std::uint8_t* block = blocks + 64 * b;
        const __m128i savedAbef = abef, savedCdgh = cdgh;
        // A ring of the last sixteen schedule words, four to a vector; group g overwrites slot g %
        // 4, whose words are no longer needed.
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g) {
            if (g >= 4) {
                // Words 4g to 4g+3 of the schedule from the sixteen before them.
                const __m128i sum = _mm_add_epi32(_mm_sha256msg1_epu32(w[g % 4], w[(g + 1) % 4]),
                                                  _mm_alignr_epi8(w[(g + 3) % 4], w[(g + 2) % 4], 4));
                // For g = 4 the sum joins words 0 to 3, the mixed words 1 to 4, and words 9 to 12.
                // This step adds the terms from two places back, where words 18 and 19 need the
                // new 16 and 17.
                w[g % 4] = _mm_sha256msg2_epu32(sum, w[(g + 3) % 4]);
            }
            __m128i message = _mm_add_epi32(
                w[g % 4], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&RoundConstants[4 * g])));
            // Does two rounds with the low two lanes of message. The result is the new ABEF, while
            // the old ABEF becomes the new CDGH, so the variables swap roles here and swap back in
            // the second call.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            // Brings the upper two sums into the low lanes, where the next two rounds read them.
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, savedAbef);
        cdgh = _mm_add_epi32(cdgh, savedCdgh);
    }
    // Undoes the lane order of the start, so that h again holds a to h in memory order.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// The SSE flags are copied out before the second query overwrites c. They are needed besides the
// SHA flag because the shuffles and blends use those instructions.
bool HasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & (1u << 29));
}
#endif

using CompressFunction = void (*)(std::uint32_t (&)[8], const std::uint8_t*, std::size_t);

CompressFunction ChosenCompress() {
#if defined(__x86_64__)
    // A local static, so the processor is queried on the first call only.
    static const CompressFunction chosen = HasShaExtensions() ? CompressShaExtensions : CompressPortable;
    return chosen;
#else
    return CompressPortable;
#endif
}

void CompressBlocks(std::uint32_t (&h)[8], const std::uint8_t* blocks, std::size_t count, bool portable) {
    (portable ? CompressPortable : ChosenCompress())(h, blocks, count);
}

Sha256Digest Digest(std::span<const std::uint8_t> bytes, bool portable) {
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / 64;
    CompressBlocks(h, bytes.data(), whole, portable);

    // The rest, the 0x80 marker, zeros, and the length in bits: one or two blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = bytes.size() - 64 * whole;
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (rest > 0) std::memcpy(tail, bytes.data() + 64 * whole, rest);
    tail[rest] = 0x80;
    // The marker and the length take 9 bytes, so a rest of 55 just fits one block and 56 needs
    // two. For 120 bytes, whole is 1, rest is 56 and the tail is 128 bytes.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // Big-endian at the very end of the last block: 120 bytes are 960 bits, 0x3C0, so the tail
    // ends in 03 C0.
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    CompressBlocks(h, tail, tailSize / 64, portable);

    Sha256Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * j));
    return digest;
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) { return Digest(bytes, false); }
Sha256Digest Sha256Portable(std::span<const std::uint8_t> bytes) { return Digest(bytes, true); }

// The high half of a byte goes first and a leading zero is kept, so 0x0A becomes "0a".
std::string Sha256Hex(const Sha256Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}
