// What both wizard steps show on their GOL: a light grey window holding a row of pictured
// toggle buttons, one of them pressed. Touching a button or its picture presses that one and
// releases the others.
#pragma once

#include <cstdint>
#include <vector>

class CGOL;

class CScenarioWizardChoice {
public:
    // The window centred at y 80, 400 high, with one button of 320 x 400 per picture; the
    // first button is pressed.
    void Create(CGOL* gol, const std::vector<const char*>& pictures);
    // The choice (from 1) that the touched GOL object belongs to, pressed now; 0 for none.
    int Touch(std::uint16_t golId);
    void Destroy();

    std::uint16_t Window() const { return m_nWindow; }
    std::uint16_t Button(int choice) const { return m_Buttons[choice - 1]; }
    std::uint16_t Picture(int choice) const { return m_Pictures[choice - 1]; }

private:
    void Press(int choice);

    CGOL* m_pGol = nullptr;
    std::uint16_t m_nWindow = 0;
    std::vector<std::uint16_t> m_Buttons;
    std::vector<std::uint16_t> m_Pictures;
};
