// The input/output floor of pasmir-calc --batch: reads the same request lines
// and writes, for each, a JSON answer line of the same shape and about the same
// length (the line number, the schema, the size and the classes as read; a side
// for a class, "general" for a general class, two sides, the fit and its
// probable fit for a fit) whose figures are fixed texts, computing nothing.
// What a batch costs beyond this is lookup, arithmetic and formatting of figures.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void WriteSide(std::string& out, const char* key, const std::string& designation, const std::string& size) {
    out += ", \"";
    out += key;
    out += "\": {\"class\": \"";
    out += designation;
    out += "\", \"upper\": 0.025, \"lower\": 0, \"tolerance\": 0.025, \"max\": 50.025, \"min\": 50, \"callout\": \"Ø";
    out += size;
    out += ' ';
    out += designation;
    out += " (+0.025/0)\"}";
}

}  // namespace

int main() {
    std::string out;
    out.reserve(1 << 16);
    char line[65536];
    long number = 0;
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        ++number;
        line[std::strcspn(line, "\r\n")] = '\0';
        const char* blank = std::strchr(line, ' ');
        const std::string size(line, blank != nullptr ? static_cast<std::size_t>(blank - line) : std::strlen(line));
        const std::string classes = blank != nullptr ? blank + 1 : "";
        out += "{\"line\": ";
        out += std::to_string(number);
        out += ", \"schema\": 2, \"size\": ";
        out += size;
        const std::size_t slash = classes.find('/');
        if (classes.size() == 1 && std::strchr("fmcv", classes[0]) != nullptr) {
            WriteSide(out, "general", classes, size);
        } else if (slash == std::string::npos) {
            WriteSide(out, "hole", classes, size);
        } else {
            WriteSide(out, "hole", classes.substr(0, slash), size);
            WriteSide(out, "shaft", classes.substr(slash + 1), size);
            out += ", \"fit\": {\"Lmax\": 0.05, \"Lmin\": 0.009, \"clearance_min\": 0.009, \"clearance_max\": 0.05}, "
                   "\"probable\": {\"clearance_min\": 0.014659, \"clearance_max\": 0.044341, "
                   "\"interference_probability\": 0, \"clearance_probability\": 1}";
        }
        out += "}\n";
        if (out.size() > (1 << 15)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
