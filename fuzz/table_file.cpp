// Data tables: read against the columns their first line names (so that every table of data/
// is a seed), each cell tried as a whole number and as a decimal.
#include "engine/readers/table_file.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    std::string_view text = fuzz::text_of(data, size);
    std::vector<std::string> columns;
    std::string_view header = text.substr(0, text.find('\n'));
    for (size_t start = 0, tab;; start = tab + 1) {
        tab = header.find('\t', start);
        columns.emplace_back(header.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) break;
    }
    std::vector<TableRow> rows;
    std::string error;
    read_table_file(fuzz::put_file("table.tsv", text), columns, rows, error);
    for (const TableRow& row : rows)
        for (const std::string& cell : row.cells) {
            int i;
            double d;
            parse_table_int(cell, i);
            parse_table_double(cell, d);
        }
    return fuzz::end_run();
}
