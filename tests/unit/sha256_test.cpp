// SHA-256 against the published test vectors, and at every length around the
// block and padding boundaries, where a tail handled wrongly shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/sha256.h"

namespace {

// Both ways of computing it, the processor's SHA instructions (where it has
// them) and the portable rounds, must give the published digest.
std::string HexOf(const std::string& text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::string portable = Sha256Hex(Sha256Portable(bytes));
    EXPECT_EQ(Sha256Hex(Sha256(bytes)), portable) << text.size() << " bytes";
    return portable;
}

TEST(Sha256, PublishedVectors) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexOf(c.message), c.digest) << c.message.size() << " bytes";
}

// Lengths 55, 56 and 64 decide whether the length field needs a block of its
// own; the digests are those of that many 'a' bytes.
TEST(Sha256, LengthsAroundThePaddingBoundary) {
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexOf(std::string(c.length, 'a')), c.digest) << c.length;
}

TEST(Sha256, EveryByteCounts) {
    std::vector<std::uint8_t> bytes(661248, 0x5A);
    const Sha256Digest whole = Sha256(bytes);
    for (std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{64}, bytes.size() - 1}) {
        bytes[at] ^= 1;
        EXPECT_NE(Sha256(bytes), whole) << at;
        EXPECT_EQ(Sha256(bytes), Sha256Portable(bytes)) << at;
        bytes[at] ^= 1;
    }
    EXPECT_EQ(Sha256(bytes), whole);
}

}  // namespace
