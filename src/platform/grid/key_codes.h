#pragma once
// Windows-style virtual key codes, as the handlers compare them ('V' is 86).

// The virtual key code of a Qt key (Qt::Key), of the numeric keypad when keypad is set; 0 for a
// key without one.
int VirtualKeyCode(int qtKey, bool keypad = false);
