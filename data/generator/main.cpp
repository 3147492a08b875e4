// pasmir_datagen: builds "pasmir.dan" and "t_ogolne.dan" from the ISO tables.
//
//   pasmir_datagen <iso-table-dir> <output-dir>   write both data files
//   pasmir_datagen --notes <iso-table-dir>        print the data notes (Markdown)
//
// A fault in a table stops it with "file:line: message" on stderr and exit
// status 1, before any data file is touched.
#include <iostream>
#include <string>

#include "data_error.h"
#include "data_file_writer.h"
#include "data_notes.h"
#include "general_builder.h"
#include "iso_tables.h"
#include "tolerance_builder.h"

namespace {

template <typename Record, typename Encode>
std::vector<std::uint8_t> Encoded(const std::vector<Record>& records, Encode encode) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : records) {
        const auto b = encode(record);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

int Usage() {
    std::cerr << "usage: pasmir_datagen <iso-table-dir> <output-dir>\n"
                 "       pasmir_datagen --notes <iso-table-dir>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string first = argv[1];
    const bool notes = first == "--notes";
    const std::string tableDir = notes ? argv[2] : first;
    try {
        const auto tables = datagen::LoadIsoTables(tableDir);
        const auto tolerance = datagen::BuildToleranceFile(tables);
        const auto general = datagen::BuildGeneralFile(tables);
        if (notes) {
            std::cout << datagen::DataNotes(tolerance, general);
            return 0;
        }
        datagen::WriteDataFiles(argv[2], {{"pasmir.dan", Encoded(tolerance.Records, EncodeToleranceRecord)},
                                          {"t_ogolne.dan", Encoded(general, EncodeGeneralRecord)}});
        return 0;
    } catch (const datagen::DataError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
