/*
 * Parses the tolerance list line by line into a map and gives up at the first malformed line.
 */
#include "known_differences.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

KnownDifferences read_known_differences(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  KnownDifferences known;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string name, rest;
    long long count = 0;
    if (!(fields >> name)) continue;
    // The tests run left to right, so emplace is reached only with a positive count and nothing
    // after it; it reports false for a name already listed.
    if (!(fields >> count) || count <= 0 || (fields >> rest) || !known.emplace(name, count).second)
      throw std::runtime_error(path + ":" + std::to_string(number) +
                               ": expected a new scene name and a positive count");
  }
  return known;
}
