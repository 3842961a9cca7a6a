#pragma once
// Times in milliseconds: BL, WL, OP, OV (written as seconds with one decimal), TU (three
// decimals), and TM, which keeps the text it read unless that was a plain number of
// seconds between one minute and ten hours.

#include "core/tree/int_property.h"

class TimeProperty : public IntProperty {
public:
    TimeProperty(int id, int extraFlags, int value = 0) : IntProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new TimeProperty(*this); }
    // OP sets the clock's overtime period; other ids do nothing.
    void Execute(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // 0 for an empty text or one without a leading number.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;

protected:
    void AppendSeconds(String8& out, int decimals) const;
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
