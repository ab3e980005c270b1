// The table of program files and their new program files
// (tests/data/new-program-files.tsv), which the tests of both programs and
// of the release tool read.
#pragma once
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testtables {

inline std::vector<std::pair<std::string, std::string>> NewProgramFiles()
{
    std::ifstream table(VELORIN_SOURCE_DIR "/tests/data/new-program-files.tsv", std::ios::binary);
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return rows;
}

}  // namespace testtables
