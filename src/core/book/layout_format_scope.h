#pragma once
// The format a page layout lays out for, published to the back end of the calling
// thread for the length of one run (LumbookLayout::LayoutFormat reads it).

namespace Book {

class LumbookFormat;

class ScopedLayoutFormat {
public:
    explicit ScopedLayoutFormat(const LumbookFormat* format);
    ~ScopedLayoutFormat();
    ScopedLayoutFormat(const ScopedLayoutFormat&) = delete;
    ScopedLayoutFormat& operator=(const ScopedLayoutFormat&) = delete;

    // Null when no page layout runs on this thread.
    static const LumbookFormat* Current();

private:
    const LumbookFormat* m_previous;
};

}  // namespace Book
