#pragma once
// The random numbers of a chain's Monte Carlo, the same on every machine and
// for any number of threads: the samples are cut into fixed blocks, each drawn
// by its own generator seeded from (seed, block index), and the blocks'
// figures are combined in block order. Nothing depends on the standard
// library's distributions or on the C library's transcendental functions:
// the generator is xoshiro256++ seeded through splitmix64 (Blackman and
// Vigna, "Scrambled linear pseudorandom number generators", 2021), the normal
// variates come from the ziggurat of Marsaglia and Tsang ("The ziggurat
// method for generating random variables", J. Stat. Software 5(8), 2000) in
// Doornik's 256-layer form ("An improved ziggurat method to generate normal
// random samples", 2005), and its exponential and logarithm are written out
// here in plain IEEE arithmetic.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Samples per block: each block's generator starts afresh from (seed, index).
inline constexpr std::size_t ChainBlockSamples = 8192;

class ChainGenerator {
public:
    // The generator of block Block of the samples drawn with Seed.
    ChainGenerator(std::uint64_t Seed, std::uint64_t Block);

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[0] + s_[3], 23) + s_[0];
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform on [0, 1), 53 random bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform on (0, 1): never 0, for logarithms.
    double OpenUniform() { return (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53; }
    // Standard normal.
    double Normal();

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    double NormalSlow(double u, unsigned layer);
    std::uint64_t s_[4];
};

// Makes the normal variates' tables now rather than at the first draw, for a
// front end whose process may fork while another of its threads is making
// them (the child would wait for them for ever): the Python module.
void PrepareChainDraws();

// exp and log of IEEE doubles by fixed sequences of operations (range
// reduction and polynomials), so their last bits are every machine's.
double PortableExp(double X);
double PortableLog(double X);  // X > 0 and finite

// One row of the sum a Monte Carlo sample is: Centre + Scale * draw, the draw
// standard normal, uniform on [-1, 1) or triangular on (-1, 1).
enum class SampledShape { Normal, Uniform, Triangular };
struct SampledTerm {
    double Scale = 0.0;
    SampledShape Shape = SampledShape::Normal;
};

// Count samples of Centre + the sum of the terms, in the order of the sample
// index; Threads 0 takes the machine's processors. The figures do not depend
// on Threads.
std::vector<double> DrawChainSamples(double Centre, const std::vector<SampledTerm>& Terms, std::uint64_t Count,
                                     std::uint64_t Seed, unsigned Threads);

// The threads a Threads of 0 stands for.
unsigned ChainThreads(unsigned Threads);

// Work(block) for every block 0..Blocks-1, on up to Threads threads (0: the
// machine's processors), each block once; returns when all are done. Work
// must write only what belongs to its block.
void ForEachChainBlock(std::uint64_t Blocks, unsigned Threads, const std::function<void(std::uint64_t)>& Work);
