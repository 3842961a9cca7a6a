#pragma once
// Times in milliseconds: BL, WL, OP, OV (written as seconds with one decimal, or as many
// as the value read had, up to three), TU (three decimals), and TM, which keeps the text
// it read unless that was a plain number of seconds between one minute and ten hours.
// A BL, WL, OP, OV or TU value that is not a number ("0:07:42") is written back as read
// while its value stays unchanged.

#include "core/tree/int_property.h"

class TimeProperty : public IntProperty {
public:
    TimeProperty(int id, int extraFlags, int value = 0) : IntProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new TimeProperty(*this); }
    // OP sets the clock's overtime period; other ids do nothing.
    void Execute(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // 0 for an empty text or one without a leading number; hours, minutes and seconds
    // separated by ":" are read as such.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    bool HasNonAsciiText() const override { return m_kept.HasNonAscii(); }

protected:
    void AppendSeconds(String8& out, int decimals) const;
    // The kept text while the value is the one read with it; else seconds with at least
    // the given decimals.
    void WriteTime(String8& out, int leastDecimals) const;

private:
    String8 m_kept;          // a value that was not a plain number, as read
    int32_t m_keptValue = 0;
    int8_t m_decimals = 0;   // decimals of the number read
};

class MSecProperty : public TimeProperty {
public:
    MSecProperty(int id, int extraFlags, int value = 0) : TimeProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new MSecProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
};

class TimeTextProperty : public TimeProperty {
public:
    TimeTextProperty(int id, int extraFlags, int value = 0) : TimeProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new TimeTextProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    bool HasNonAsciiText() const override { return m_text.HasNonAscii(); }

    const String8& Text() const { return m_text; }

private:
    String8 m_text;
};
