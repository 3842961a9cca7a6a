// The UTF conversions stopping at every output size from none to one more than the whole
// result, each piece in a buffer allocated to exactly its room so that a write past it
// trips the address sanitizer; the pieces follow one another, so an input costs linear
// time. With ample room a conversion never runs out of room; with less it stops with the
// target exhausted, having written a prefix of the full result, and resuming from where
// it stopped gives the rest. The input is read as UTF-8 bytes, as
// UTF-16 units from byte pairs and as code points from byte triples.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/string8.h"
#include "core/base/utf_convert.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr size_t kLongestInput = 512;

template <class In, class Out>
using Conversion = ConversionResult (*)(const In**, const In*, Out**, Out*, ConversionFlags);

// The input in a heap block of exactly its size: reading past it trips the sanitizer.
template <class T>
std::unique_ptr<T[]> ExactCopy(const std::vector<T>& values) {
    std::unique_ptr<T[]> copy(new T[values.size()]);
    if (!values.empty()) std::memcpy(copy.get(), values.data(), values.size() * sizeof(T));
    return copy;
}

template <class In, class Out>
std::string CheckConversion(const char* name, const std::vector<In>& values, Conversion<In, Out> convert,
                            ConversionFlags flags) {
    std::string where = std::string(name) + (flags == kStrictConversion ? " (strict)" : " (lenient)");
    std::unique_ptr<In[]> input = ExactCopy(values);
    const In* begin = input.get();
    const In* end = begin + values.size();

    size_t room = values.size() * 4 + 4;
    std::vector<Out> full(room);
    const In* source = begin;
    Out* target = full.data();
    ConversionResult result = convert(&source, end, &target, full.data() + room, flags);
    if (result == kTargetExhausted) return where + ": ran out of room with room to spare";
    if (source < begin || source > end || target < full.data() || target > full.data() + room)
        return where + ": a pointer left its buffer";
    size_t fullCount = size_t(target - full.data());
    size_t consumed = size_t(source - begin);
    // A lenient conversion that met an illegal value may go on to the end: its answer then
    // depends on which part of the input a resumed call saw.
    bool carriedOn = result == kSourceIllegal && consumed == values.size();

    // Every output size once, in linear time: each call resumes where the last one stopped,
    // in a buffer allocated to exactly the room left before the output reaches that size.
    // A converter keeps no state between calls, so it must stop where a conversion from
    // the start with a buffer of that size stops, and the pieces must make up the whole.
    source = begin;
    size_t written = 0;
    bool finished = false;
    for (size_t size = 0; size <= fullCount + 1 && !finished; ++size) {
        const size_t left = size - written;
        std::unique_ptr<Out[]> buffer(new Out[left]);
        target = buffer.get();
        const In* from = source;
        ConversionResult partial = convert(&source, end, &target, buffer.get() + left, flags);
        if (source < from || source > end || target < buffer.get() || target > buffer.get() + left)
            return where + ": a pointer left its buffer of " + std::to_string(left) + " at size " + std::to_string(size);
        const size_t step = size_t(target - buffer.get());
        if (written + step > fullCount || std::memcmp(buffer.get(), full.data() + written, step * sizeof(Out)) != 0)
            return where + ": a buffer of " + std::to_string(size) + " holds what the whole result does not";
        written += step;
        if (size < fullCount && partial != kTargetExhausted)
            return where + ": a buffer of " + std::to_string(size) + " too small did not run out of room";
        // With the buffer full the next character is not looked at, so even one that is
        // illegal reports the target exhausted; the next, larger piece must then find what
        // the whole conversion found.
        if (partial == kTargetExhausted) continue;
        if (written != fullCount || size_t(source - begin) != consumed || (partial != result && !carriedOn))
            return where + ": resumed after a buffer of " + std::to_string(size) + ", the result differs";
        finished = true;
    }
    if (!finished) return where + ": a buffer larger than the whole result still ran out of room";

    // From the start with one unit more than the whole result: the same result at once.
    std::unique_ptr<Out[]> ample(new Out[fullCount + 1]);
    source = begin;
    target = ample.get();
    ConversionResult whole = convert(&source, end, &target, ample.get() + fullCount + 1, flags);
    if (size_t(target - ample.get()) != fullCount || size_t(source - begin) != consumed || whole != result ||
        std::memcmp(ample.get(), full.data(), fullCount * sizeof(Out)) != 0)
        return where + ": a buffer large enough gives another result";
    return {};
}

template <class In, class Out>
std::string CheckBothWays(const char* name, const std::vector<In>& values, Conversion<In, Out> convert) {
    std::string failure = CheckConversion(name, values, convert, kStrictConversion);
    if (failure.empty()) failure = CheckConversion(name, values, convert, kLenientConversion);
    return failure;
}

// The sequence's length comes from its lead byte; it is legal when that many bytes are
// there and form one well-formed character.
std::string CheckLegalSequences(const std::vector<UTF8>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        UTF8 lead = bytes[i];
        size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
        for (size_t available = 1; available <= 4 && i + available <= bytes.size(); ++available) {
            std::vector<UTF8> piece(bytes.begin() + long(i), bytes.begin() + long(i + available));
            std::unique_ptr<UTF8[]> exact = ExactCopy(piece);
            bool legal = IsLegalUTF8Sequence(exact.get(), exact.get() + available);
            bool expected = length <= available && IsWellFormedUTF8(reinterpret_cast<const char*>(exact.get()), length);
            if (legal != expected) return Describe("IsLegalUTF8Sequence misjudges", std::string(piece.begin(), piece.end()));
        }
    }
    return {};
}

}  // namespace

std::string CheckUtfConversions(std::string_view input) {
    std::string_view head = input.substr(0, kLongestInput);
    std::vector<UTF8> bytes(head.begin(), head.end());
    std::vector<UTF16> units;
    for (size_t i = 0; i + 1 < head.size(); i += 2)
        units.push_back(UTF16(uint8_t(head[i]) | (uint8_t(head[i + 1]) << 8)));
    std::vector<UTF32> codePoints;
    for (size_t i = 0; i + 2 < head.size(); i += 3) {
        uint32_t value = uint8_t(head[i]) | (uint8_t(head[i + 1]) << 8) | (uint32_t(uint8_t(head[i + 2]) & 0x3F) << 16);
        // Now and then a value far beyond any code point: code points are 64 bits wide.
        codePoints.push_back((head[i + 2] & 0x40) && (head[i] & 1) ? UTF32(value) << 33 : UTF32(value));
    }

    std::string failure;
    if (failure.empty()) failure = CheckBothWays<UTF8, UTF32>("UTF-8 to code points", bytes, ConvertUTF8toUTF32);
    if (failure.empty()) failure = CheckBothWays<UTF8, UTF16>("UTF-8 to UTF-16", bytes, ConvertUTF8toUTF16);
    if (failure.empty()) failure = CheckBothWays<UTF16, UTF8>("UTF-16 to UTF-8", units, ConvertUTF16toUTF8);
    if (failure.empty()) failure = CheckBothWays<UTF16, UTF32>("UTF-16 to code points", units, ConvertUTF16toUTF32);
    if (failure.empty()) failure = CheckBothWays<UTF32, UTF8>("code points to UTF-8", codePoints, ConvertUTF32toUTF8);
    if (failure.empty()) failure = CheckBothWays<UTF32, UTF16>("code points to UTF-16", codePoints, ConvertUTF32toUTF16);
    if (failure.empty()) failure = CheckLegalSequences(bytes);
    if (!failure.empty()) return failure;

    // The text type's own uses: code points of a text and a text of code points.
    String8 text(std::string(head.substr(0, head.find('\0'))).c_str());
    const uint64_t* buffer = text.ToUTF32Buffer();
    size_t count = 0;
    while (buffer[count] != 0) ++count;
    if (count > size_t(text.Length())) return "more code points than bytes";
    String8 again(codePoints.data(), int(codePoints.size()));
    if (int(std::strlen(again.Text())) != again.Length()) return "a zero byte inside a text made of code points";
    return {};
}
