// The answers of a varied set of chains, held in files written by the program
// before its chain path was made faster: class, general, fit and limit rows,
// signs and sensitivities, distributions and Cp, limits, a few Monte Carlo
// runs of one block and more, names that need escapes, and one line for each
// error the chain's reading and building can give. Each batch line must be
// answered byte for byte as it was, and each chain with figures must have the
// same Polish text (with a decimal comma).
//   chain_golden/lines.jsonl    the batch lines
//   chain_golden/answers.jsonl  what pasmir-calc --batch answered them with
//   chain_golden/text.txt       "line N" and what pasmir-calc --stack wrote for its chain
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/stack_command.h"
#include "core/chain_json.h"
#include "core/chain_request.h"
#include "core/tolerance_chain.h"
#include "support/built_data_test.h"

namespace {

const std::string Folder = std::string(PASMIR_SOURCE_DIR) + "/tests/unit/chain_golden/";

std::string FileText(const std::string& name) {
    std::ifstream in(Folder + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The batch's own trimming of a line (cli/batch_command.cpp).
std::string_view Trimmed(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

class ChainAnswersGolden : public BuiltData {};

TEST_F(ChainAnswersGolden, BatchLinesAreAnsweredAsBefore) {
    const std::vector<std::string> lines = Lines(FileText("lines.jsonl"));
    const std::vector<std::string> answers = Lines(FileText("answers.jsonl"));
    ASSERT_EQ(lines.size(), 150u);
    ASSERT_EQ(answers.size(), lines.size());
    std::size_t incomplete = 0;
    std::vector<std::size_t> otherWay;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool complete = true;
        const auto answer = StackLineAnswer(Trimmed(lines[i]), i + 1, complete);
                if (!answer) {
            otherWay.push_back(i + 1);
            continue;
        }
        EXPECT_EQ(*answer, answers[i] + "\n") << "line " << i + 1 << ": " << lines[i];
        EXPECT_EQ(complete, answers[i].find("\"error\"") == std::string::npos) << "line " << i + 1;
        incomplete += !complete;
    }
    // A line that is no JSON (a name twice, a bracket missing, text after the
    // object) and one without "stack" as a key go the batch's other way.
    EXPECT_EQ(otherWay, (std::vector<std::size_t>{131, 132, 145, 146, 147, 148}));
    EXPECT_EQ(incomplete, 56u);
}

TEST_F(ChainAnswersGolden, ChainsAreWrittenInTextAsBefore) {
    const std::vector<std::string> lines = Lines(FileText("lines.jsonl"));
    std::map<std::size_t, std::string> texts;
    std::istringstream golden(FileText("text.txt"));
    std::size_t current = 0;
    for (std::string line; std::getline(golden, line);) {
        if (line.rfind("line ", 0) == 0) {
            current = std::stoul(line.substr(5));
            texts[current];
        } else {
            texts[current] += line + "\n";
        }
    }
    ASSERT_EQ(texts.size(), 87u);
    for (const auto& [number, text] : texts) {
        const std::string_view line = Trimmed(lines.at(number - 1));
        const std::string_view chainText = line.substr(10, line.size() - 11);  // {"stack": CHAIN}
        const auto chain = ChainOfText(chainText);
        ASSERT_TRUE(std::holds_alternative<Chain>(chain)) << "line " << number;
        EXPECT_EQ(ChainText(ComputeChain(std::get<Chain>(chain)), ","), text) << "line " << number;
    }
}

}  // namespace
