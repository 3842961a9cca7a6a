#pragma once
// Text encodings on Linux: charset names and numbers from the encoding table, decoding
// through ICU. Keeps no shared state, so worker threads call it freely.

#include "core/base/hooks.h"

class TextHooksLinux : public TextHooks {
public:
    TextHooksLinux();  // becomes the current text hooks
    ~TextHooksLinux() override;

    TextEncoding EncodingOfCharsetName(const String8& name) override;
    void CharsetNameOfEncoding(TextEncoding encoding, String8& name) override;
    void EncodingDisplayName(TextEncoding encoding, String8& name) override;
    // Bytes that do not decode become U+FFFD rather than emptying the text: a record with
    // one stray byte keeps the rest of its property when it is saved again.
    void DecodeBytes(const char* bytes, TextEncoding encoding, String8& out) override;
    // Stops at the first character the encoding cannot hold rather than substituting:
    // a file must not claim an encoding its bytes do not follow.
    bool EncodeText(const String8& text, TextEncoding encoding, String8& out) override;

    // The text id whose translation names an encoding in menus; 0 (the empty text) for
    // encodings without one.
    static int EncodingDisplayTextId(TextEncoding encoding);
};
