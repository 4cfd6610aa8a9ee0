#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables a test sets for itself, and what they held before: restore()
// (from TearDown) puts every one back as it was, unset if it was unset, so that no
// later test in the same process runs under them.
class SavedEnvironment {
public:
    SavedEnvironment() = default;
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;
    ~SavedEnvironment() { restore(); }

    void set(const std::string& name, const std::string& value) {
        const char* before = std::getenv(name.c_str());
        saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // Latest first, so that a variable set twice ends as it was before the first.
    void restore() {
        while (!saved.empty()) {
            const auto& [name, before] = saved.back();
            if (before) {
                ::setenv(name.c_str(), before->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
            saved.pop_back();
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
