#pragma once
// The settings of the book reader: font size, columns, font face and the languages shown.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

// The sizes the comment and book font may take.
constexpr int kSmallestBookFont = 12;
constexpr int kLargestBookFont = 36;

// Steps the font size by step (doubled above 23), within 12 to 36. Step 0 stands for
// the menu and is never enabled.
class BookFontSizeCmd : public Command {
public:
    BookFontSizeCmd(GamesTab* tab, uint32_t flags, int step) : Command(tab, flags), m_step(step) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int32_t m_step;
};

class BookNumColumnsCmd : public Command {
public:
    BookNumColumnsCmd(GamesTab* tab, uint32_t flags, int columns) : Command(tab, flags), m_columns(columns) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int32_t m_columns;
};

// An empty name stands for the menu and changes nothing.
class BookFontFaceCmd : public Command {
public:
    BookFontFaceCmd(GamesTab* tab, uint32_t flags, const String8& font) : Command(tab, flags), m_font(font) {}
    bool Perform() override;
    bool IsChecked() override;
    // "BookFontFaceCmd_" and the font name.
    void GetName(String8& name) const override;
    // The stored font name.
    void GetText(bool shortForm, String8& text) const override;

private:
    String8 m_font;
};

// The languages of a book, one bit per language id.
class BookLanguageCmd : public Command {
public:
    BookLanguageCmd(GamesTab* tab, uint32_t flags, uint32_t languages)
        : Command(tab, flags), m_languages(languages) {}
    // Stores the codes joined by "_", the set's first preferred language first.
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    uint32_t m_languages;
};

// Installs the builders of the classes above.
void RegisterBookSettingsCommands();
