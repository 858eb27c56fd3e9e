#pragma once
// What the main screen tells the open activity palette: the unit its activities aim at.

class TPoliticalUnit;

class PaletteUnit {
public:
    virtual ~PaletteUnit() = default;
    virtual void SetSelectedUnit(TPoliticalUnit* unit) = 0;
};
