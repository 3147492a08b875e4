/*
 * Pulls the runnable examples out of Markdown and manual page text. Both readers split the text
 * into lines, gather each code block with its starting line number, and pass it to one shared
 * collector along with a decoder for their own markup. The collector cuts the block at its prompt
 * lines and keeps the commands that run the program, each with the output shown beneath it.
 * Results are appended in document order, and errors carry the same "name:line" label as the
 * examples.
 */
#include "cli/doc_examples.h"

#include <optional>
#include <stdexcept>

namespace {

constexpr std::string_view Prompt = "$ ";
constexpr std::string_view Program = "pasmir-calc";

// The views point into `text`, which must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One code block: its lines (block markup removed, escapes still in) and the
// number of its first line.
struct Block {
    // Counted from 1, so that line i of the block is FirstLine + i in the document.
    std::size_t FirstLine = 0;
    std::vector<std::string> Lines;
};

// A line of a block as the reader sees it; `where` names it in an error.
using Decoder = std::string (*)(std::string_view line, const std::string& where);

// Markdown code blocks hold their text literally, so there is nothing to decode and no error to
// place.
std::string AsWritten(std::string_view line, const std::string&) { return std::string(line); }

// Whether a prompt line is an example is decided before it is decoded, with
// roff's escaped hyphen ("pasmir\-calc") read as a hyphen.
bool IsExample(std::string_view command) {
    std::string plain;
    for (std::size_t i = 0; i < command.size(); ++i) {
        // Only the backslash is skipped; the hyphen after it is copied on the next turn.
        if (command[i] == '\\' && i + 1 < command.size() && command[i + 1] == '-') continue;
        plain += command[i];
    }
    return RunsPasmirCalc(plain);
}

// The examples of one block, in order. Only a block's example lines are
// decoded: a block that shows no command may hold any markup.
void CollectExamples(const Block& block, const std::string& name, Decoder decode, std::vector<DocExample>& out) {
    DocExample current;
    bool inExample = false;
    // Closes the example being gathered, if there is one. Blank lines at its end only separate it
    // from what follows, so they are dropped; those between output lines stay.
    auto finish = [&] {
        if (!inExample) return;
        while (!current.Shown.empty() && current.Shown.back().empty()) current.Shown.pop_back();
        out.push_back(current);
        inExample = false;
    };
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        const std::string& line = block.Lines[i];
        const std::string where = name + ":" + std::to_string(block.FirstLine + i);
        if (StartsWith(line, Prompt)) {
            finish();
            const std::string command = line.substr(Prompt.size());
            // Another program's prompt also ends the example before it, and its output lines are
            // then skipped.
            inExample = IsExample(command);
            if (inExample) current = DocExample{where, decode(command, where), {}};
        } else if (inExample) {
            current.Shown.push_back(decode(line, where));
        }
    }
    finish();
}

// A prompt of a page is written "$ " too, so the prompt is found before decoding.
std::string ManText(std::string_view line, const std::string& where) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        // A backslash at the end of a line becomes '\0' here and so ends in the error below.
        const char escape = i + 1 < line.size() ? line[++i] : '\0';
        switch (escape) {
            case '-': text += '-'; break;
            case 'e':
            case '\\': text += '\\'; break;
            case '&': break;
            default: throw std::runtime_error(where + ": an escape the example reader does not know: \\" + escape);
        }
    }
    return text;
}

}  // namespace

bool RunsPasmirCalc(std::string_view command) {
    // The search resumes one character after a failed match, so a longer word such as
    // "pasmir-calculator" does not hide a real call later in the line.
    for (std::size_t at = command.find(Program); at != std::string_view::npos; at = command.find(Program, at + 1)) {
        const auto boundary = [](char c) { return c == ' ' || c == '\t' || c == '|' || c == ';' || c == '(' || c == '&'; };
        const bool startsWord = at == 0 || boundary(command[at - 1]);
        const std::size_t end = at + Program.size();
        const bool endsWord = end == command.size() || boundary(command[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

std::vector<DocExample> MarkdownExamples(std::string_view text, const std::string& name) {
    std::vector<DocExample> examples;
    const std::vector<std::string_view> lines = Lines(text);
    std::optional<Block> block;
    bool fenced = false;
    auto finish = [&] {
        if (block) CollectExamples(*block, name, AsWritten, examples);
        block.reset();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t number = i + 1;
        if (StartsWith(line, "```")) {
            finish();
            fenced = !fenced;
            // The block's first line is the one after the fence. It is created even for an empty
            // fence, so the branch below can rely on it while `fenced` holds.
            if (fenced) block = Block{number + 1, {}};
            continue;
        }
        if (fenced) {
            block->Lines.emplace_back(line);
        } else if (StartsWith(line, "    ")) {
            if (!block) block = Block{number, {}};
            // Only the four marker spaces go; deeper indentation belongs to the shown output.
            block->Lines.emplace_back(line.substr(4));
        } else {
            // Any line indented by less than four spaces, an empty one included, ends an indented
            // block.
            finish();
        }
    }
    // A block that runs to the end of the text has no later line to close it.
    finish();
    return examples;
}

std::vector<DocExample> ManPageExamples(std::string_view text, const std::string& name) {
    std::vector<DocExample> examples;
    const std::vector<std::string_view> lines = Lines(text);
    std::optional<Block> block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t number = i + 1;
        if (StartsWith(line, ".nf")) {
            block = Block{number + 1, {}};
        } else if (StartsWith(line, ".fi")) {
            // A .fi with no .nf before it is ignored.
            if (block) CollectExamples(*block, name, ManText, examples);
            block.reset();
        } else if (block) {
            block->Lines.emplace_back(line);
        }
    }
    return examples;
}
