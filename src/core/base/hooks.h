#pragma once
// The four interfaces through which the core reaches the platform: settings store,
// clock, identity (SystemHooks), folders (FileHooks), screen, clipboard and sounds
// (UIHooks), text encodings (TextHooks). Each has one implementation per platform;
// its constructor makes it current through the matching global pointer, which the
// core reads at every use and never keeps.

#include <cstdint>

#include "core/base/string8.h"

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SystemHooks {
public:
    virtual ~SystemHooks();
    // Short version text; isTestVersion is set when a fourth number is not 0.
    virtual void GetAppVersion(String8& version, bool& isTestVersion) = 0;
    virtual void GetProductName(String8& name) = 0;
    virtual void GetOSVersion(String8& text) = 0;
    // Milliseconds since the first call in the process; callable from any thread.
    virtual uint64_t GetMilliseconds() = 0;
    virtual void SleepMilliseconds(int milliseconds) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual unsigned GetProcessorCount() = 0;
    virtual bool IsMainThread() = 0;
    virtual void PumpEvents() = 0;
    // Settings store. An absent key gives the default; keys are zero-terminated UTF-8.
    virtual int GetIntSetting(const char* key, int defaultValue) = 0;
    virtual void SetIntSetting(const char* key, int value) = 0;
    virtual void GetStringSetting(const char* key, String8& value, const String8& defaultValue) = 0;
    virtual void SetStringSetting(const char* key, const String8& value) = 0;
    virtual void RemoveSetting(const char* key) = 0;
    virtual void SynchronizeSettings() = 0;
    virtual bool GetFullUserName(String8& name) = 0;
    // Platform constants that nothing consults.
    virtual bool HasApplicationMenu() = 0;
    virtual bool IsSandboxed() = 0;
    virtual bool IsRetinaDisplay() = 0;
    virtual bool IsPortrait() = 0;
    virtual bool HidesTreeInPortrait() = 0;
};

class FileHooks {
public:
    virtual ~FileHooks();
    // Folders carry no trailing '/'; they are fixed when the object is made.
    virtual const String8& GetDocumentsFolder() = 0;
    virtual const String8& GetSettingsFolder() = 0;
    virtual const String8& GetResourceFolder() = 0;
    virtual const String8& GetSpareFolder() = 0;
    virtual void CreateFolder(const String8& path) = 0;
    // A deep listing of one folder at a time; NextFile answers false at its end.
    virtual void BeginFolderEnumeration(const String8& folder) = 0;
    virtual bool NextFile(String8& path) = 0;
};

class UIHooks {
public:
    virtual ~UIHooks();
    virtual ScreenRect GetScreenRect() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual bool GetClipboardText(String8& text) = 0;
    virtual bool SetClipboardText(const String8& text) = 0;
    // An SVG document for the clipboard; where the platform knows no better, as plain text.
    virtual bool SetClipboardSVG(const String8& svg);
    // Reserved: answers false with the empty text.
    virtual bool GetReservedText(int first, int second, int third, String8& text);
    virtual void PlaySound(unsigned sound) = 0;
};

class TextHooks {
public:
    virtual ~TextHooks();
    // An unknown name gives UTF-8.
    virtual TextEncoding EncodingOfCharsetName(const String8& name) = 0;
    // An encoding without an IANA name gives the empty text.
    virtual void CharsetNameOfEncoding(TextEncoding encoding, String8& name) = 0;
    virtual void EncodingDisplayName(TextEncoding encoding, String8& name) = 0;
    // Decodes the bytes up to their terminator; out may hold the very bytes passed.
    virtual void DecodeBytes(const char* bytes, TextEncoding encoding, String8& out) = 0;
    // UTF-8 text in the encoding; false, with out undefined, when a character has no form
    // in it. Without an implementation only UTF-8 succeeds.
    virtual bool EncodeText(const String8& text, TextEncoding encoding, String8& out);
};

extern SystemHooks* gSystemHooks;
extern FileHooks* gFileHooks;
extern UIHooks* gUIHooks;
extern TextHooks* gTextHooks;
