#pragma once
// Properties without a value (KO, LT, IT, DO, FA and two internal ids), and the side to
// play, PL.

#include "core/tree/property.h"

class SimpleProperty : public Property {
public:
    SimpleProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    Property* Clone() const override { return new SimpleProperty(*this); }
    // LT turns on the clock's loss on time.
    void Execute(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
};

class PlayerProperty : public Property {
public:
    PlayerProperty(int id, int extraFlags, int color = 1) : Property(id, extraFlags), m_color(color) {}
    Property* Clone() const override { return new PlayerProperty(*this); }

    int Color() const { return m_color; }
    void SetColor(int color) { m_color = color; }

    // Sets the board's side to play; undoing gives back the side it had before.
    void Execute(GameRecord& record) override;
    void Undo(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // White for "w", "W" or "2", else Black.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    int SwapColors() override;

private:
    int m_color;
    int m_previousToPlay = 0;  // 0: not executed
    int m_previousRecordToPlay = 0;
};
