#pragma once
// Helpers of the platform tests: a scratch folder, environment overrides, file reading.

#include <string>

#include "support/scoped_env.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The path of a file under tests/data.
std::string TestDataPath(const std::string& relative);
