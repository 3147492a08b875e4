#include "core/chain_sampler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15ULL;

// splitmix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
// generators", OOPSLA 2014): one step from Counter.
std::uint64_t SplitMix(std::uint64_t& Counter) {
    Counter += Golden;
    std::uint64_t z = Counter;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// ln 2 in two parts: the first has trailing zero bits, so k * LnTwoHigh is exact for |k| < 2^11.
constexpr double LnTwoHigh = 6.93147180369123816490e-01;
constexpr double LnTwoLow = 1.90821492927058770002e-10;

// Doornik's 256-layer ziggurat: the right tail starts at R, each layer has area V.
constexpr int Layers = 256;
constexpr double TailStart = 3.6541528853610088;
constexpr double LayerArea = 4.92867323399e-3;

struct Ziggurat {
    double X[Layers + 1];
    double Ratio[Layers];  // X[i+1] / X[i]: below it a point of layer i lies inside the curve
};

double Density(double x) { return PortableExp(-0.5 * x * x); }

const Ziggurat& Tables() {
    static const Ziggurat tables = [] {
        Ziggurat z{};
        double f = Density(TailStart);
        z.X[0] = LayerArea / f;
        z.X[1] = TailStart;
        z.X[Layers] = 0.0;
        for (int i = 2; i < Layers; ++i) {
            z.X[i] = std::sqrt(-2.0 * PortableLog(LayerArea / z.X[i - 1] + f));
            f = Density(z.X[i]);
        }
        for (int i = 0; i < Layers; ++i) z.Ratio[i] = z.X[i + 1] / z.X[i];
        return z;
    }();
    return tables;
}

}  // namespace

void PrepareChainDraws() { Tables(); }

double PortableExp(double X) {
    if (X > 709.0) return HUGE_VAL;
    if (X < -745.0) return 0.0;
    // X = k ln2 + r with |r| <= ln2 / 2, exp(X) = 2^k exp(r).
    const double k = std::floor(X / 0.6931471805599453 + 0.5);
    const double r = (X - k * LnTwoHigh) - k * LnTwoLow;
    // Taylor series to r^14/14!: below 2^-60 of the sum for |r| <= 0.35.
    double sum = 1.0;
    for (int n = 14; n >= 1; --n) sum = 1.0 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));
}

double PortableLog(double X) {
    int exponent = 0;
    double m = std::frexp(X, &exponent);  // X = m 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752) {
        m *= 2.0;
        --exponent;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172: the odd series to s^27.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double series = 1.0 / 27.0;
    for (int n = 25; n >= 1; n -= 2) series = 1.0 / n + s2 * series;
    const double e = exponent;
    return e * LnTwoHigh + (2.0 * s * series + e * LnTwoLow);
}

ChainGenerator::ChainGenerator(std::uint64_t Seed, std::uint64_t Block) {
    // Each block takes the four splitmix64 outputs at its own place in the
    // stream that starts at the mixed seed, so no two blocks share a state.
    std::uint64_t scrambled = Seed;
    std::uint64_t state = SplitMix(scrambled) + Block * 4 * Golden;
    for (std::uint64_t& word : s_) word = SplitMix(state);
}

double ChainGenerator::Normal() {
    const Ziggurat& z = Tables();
    const std::uint64_t r = Next();
    const unsigned layer = static_cast<unsigned>(r & 0xFF);
    const double u = 2.0 * (static_cast<double>(r >> 11) * 0x1.0p-53) - 1.0;
    if (std::fabs(u) < z.Ratio[layer]) return u * z.X[layer];
    return NormalSlow(u, layer);
}

double ChainGenerator::NormalSlow(double u, unsigned layer) {
    const Ziggurat& z = Tables();
    for (;;) {
        if (std::fabs(u) < z.Ratio[layer]) return u * z.X[layer];
        if (layer == 0) {
            // The tail beyond R (Marsaglia 1964).
            double x, y;
            do {
                x = PortableLog(OpenUniform()) / TailStart;
                y = PortableLog(OpenUniform());
            } while (-2.0 * y < x * x);
            return u < 0 ? x - TailStart : TailStart - x;
        }
        const double x = u * z.X[layer];
        const double f0 = PortableExp(-0.5 * (z.X[layer] * z.X[layer] - x * x));
        const double f1 = PortableExp(-0.5 * (z.X[layer + 1] * z.X[layer + 1] - x * x));
        if (f1 + Uniform() * (f0 - f1) < 1.0) return x;
        const std::uint64_t r = Next();
        layer = static_cast<unsigned>(r & 0xFF);
        u = 2.0 * (static_cast<double>(r >> 11) * 0x1.0p-53) - 1.0;
    }
}

unsigned ChainThreads(unsigned Threads) {
    if (Threads != 0) return Threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

void ForEachChainBlock(std::uint64_t Blocks, unsigned Threads, const std::function<void(std::uint64_t)>& Work) {
    const auto workers = static_cast<unsigned>(std::min<std::uint64_t>(ChainThreads(Threads), Blocks));
    if (workers <= 1) {
        for (std::uint64_t b = 0; b < Blocks; ++b) Work(b);
        return;
    }
    std::atomic<std::uint64_t> next{0};
    const auto run = [&] {
        for (std::uint64_t b = next.fetch_add(1); b < Blocks; b = next.fetch_add(1)) Work(b);
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (unsigned t = 1; t < workers; ++t) threads.emplace_back(run);
    run();
    for (std::thread& thread : threads) thread.join();
}

std::vector<double> DrawChainSamples(double Centre, const std::vector<SampledTerm>& Terms, std::uint64_t Count,
                                     std::uint64_t Seed, unsigned Threads) {
    std::vector<double> samples(Count);
    const std::uint64_t blocks = (Count + ChainBlockSamples - 1) / ChainBlockSamples;
    ForEachChainBlock(blocks, Threads, [&](std::uint64_t block) {
        ChainGenerator generator(Seed, block);
        double* x = samples.data() + block * ChainBlockSamples;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(ChainBlockSamples, Count - block * ChainBlockSamples));
        std::fill(x, x + n, Centre);
        // Row by row: each row's draws for the whole block, in sample order.
        for (const SampledTerm& term : Terms) {
            const double scale = term.Scale;
            switch (term.Shape) {
                case SampledShape::Normal:
                    for (std::size_t j = 0; j < n; ++j) x[j] += scale * generator.Normal();
                    break;
                case SampledShape::Uniform:
                    for (std::size_t j = 0; j < n; ++j) x[j] += scale * (2.0 * generator.Uniform() - 1.0);
                    break;
                case SampledShape::Triangular:
                    for (std::size_t j = 0; j < n; ++j) {
                        const double a = generator.Uniform();
                        const double b = generator.Uniform();
                        x[j] += scale * ((a + b) - 1.0);
                    }
                    break;
            }
        }
    });
    return samples;
}
