#pragma once
// The scenes whose difference from real GDI is tolerated for now, and up to how much.
// File format, one scene per line: NAME COUNT, where COUNT bounds the differing pixels plus
// differing return values; '#' starts a comment, blank lines are skipped.
#include <map>
#include <string>

using KnownDifferences = std::map<std::string, long long>;

// Throws std::runtime_error naming the file and line of a malformed entry.
KnownDifferences read_known_differences(const std::string& path);
