#pragma once
// What the batch tests read a batch's answers with.
#include <sstream>
#include <string>
#include <vector>

// The lines of a text, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A single request's --json object with "line": N put first, as the batch answers it.
inline std::string WithLine(std::string json, std::size_t line) {
    if (!json.empty() && json.back() == '\n') json.pop_back();
    return json.insert(1, "\"line\": " + std::to_string(line) + ", ");
}
