/*
 * Gives the fuzz checks their shared ground: one-time core setup, input bytes as a real file, a
 * UTF-8 test and readable failure texts. The core and the scratch folder are function-level
 * statics, made on first use and kept until the process exits. Checks that need the core must call
 * its setup first; repeated calls do no further work.
 */
#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/board/hash_code.h"
#include "record/record_core.h"

namespace {

class ProcessFolder {
public:
    ProcessFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy.
        buffer.push_back(0);
        if (mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
    }
    ~ProcessFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

void EnsureFuzzCore() {
    static RecordCore core;
    static bool hashes = HashCodeTablesFilled() || InitHashCodeTables();
    (void)hashes;
}

std::string FuzzFile(const char* name, std::string_view bytes) {
    static ProcessFolder folder;
    std::string path = folder.Path() + "/" + name;
    // Truncating lets inputs under one name replace each other; the stream closes on return,
    // before the caller opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsWellFormedUTF8(const char* bytes, size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp, least;
        if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F, least = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F, least = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07, least = 0x10000;
        else return false;
        // Since i < length, the subtraction cannot wrap; a sequence cut off by the end is
        // ill-formed.
        if (length - i < n) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The least value rejects overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80
        // gives 0xD800, a surrogate.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

std::string Describe(const char* what, std::string_view text) {
    std::string out = what;
    out += ": \"";
    // The limit counts input bytes: 200 unprintable ones become 800 characters.
    for (size_t i = 0; i < text.size() && i < 200; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (text.size() > 200) out += "...";
    out += "\"";
    return out;
}
