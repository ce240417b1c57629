#pragma once

// Reads the reference tables under tests/astro/fixtures: comma-separated numbers, one row a line,
// lines starting with '#' are comments.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace astro::test {

inline std::string fixturePath(const std::string& name)
{
    return std::string(ASTRO_FIXTURE_DIR) + "/" + name;
}

// The rows of the table, or no rows when the file cannot be read.
inline std::vector<std::vector<double>> readReferenceTable(const std::string& name)
{
    std::vector<std::vector<double>> rows;
    std::ifstream in(fixturePath(name));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<double> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            row.push_back(std::stod(field));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace astro::test
