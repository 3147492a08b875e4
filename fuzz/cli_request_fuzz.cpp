// Any text as a batch line (words or JSON), as arguments (parted at NUL bytes)
// and as text shown back on a terminal: a request that comes out names its
// classes so that they parse back to the same request, a usage error says
// something, and what is shown holds no control byte and shows the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/json_request.h"
#include "cli/printable.h"
#include "core/class_request.h"

namespace {

void CheckUsage(const UsageError& usage) {
    if (usage.Message.empty()) std::abort();
}

// A search keeps the finder's sizes and a window whose ends are in order.
void CheckSearch(const FitQuery& search) {
    if (!IsFinderSize(search.Size) || search.MinTenths > search.MaxTenths) std::abort();
}

void CheckRequest(const ComputeRequest& request) {
    if (request.Mode < ComputeMode::SingleField || request.Mode > ComputeMode::GeneralTolerance) std::abort();
    const auto again = ClassRequest(request.SizeText, RequestDesignation(request));
    if (!again || again->Mode != request.Mode || again->List1 != request.List1 || again->List2 != request.List2 ||
        again->List3 != request.List3 || again->List4 != request.List4 || again->FirstOption != request.FirstOption) {
        std::abort();
    }
}

template <class... Kinds>
void Check(const std::variant<Kinds...>& parsed) {
    std::visit(
        [](const auto& value) {
            using Kind = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Kind, UsageError>) CheckUsage(value);
            else if constexpr (std::is_same_v<Kind, FitQuery>) CheckSearch(value);
            else CheckRequest(value);
        },
        parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(RequestOfLine(text));
    Check(RequestOfJsonLine(text));

    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto command = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&command); usage != nullptr && usage->Message.empty()) std::abort();

    const std::string shown = Printable(text);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) std::abort();
    }
    if (Printable(shown) != shown) std::abort();
    return 0;
}
