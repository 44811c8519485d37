// The key-state flags of a mouse message and the modifier record the mode
// handlers receive. The host windows fill the flags; AppView builds the record.
#pragma once

// Key-state flags: which buttons and modifier keys are down with a mouse message.
enum AppKeyState : unsigned {
    kKeyStateLeft = 0x01,
    kKeyStateRight = 0x02,
    kKeyStateShift = 0x04,
    kKeyStateControl = 0x08,
    kKeyStateMiddle = 0x10,
};

// Alt stays with the window system (menu mnemonics), so its byte is always false.
struct AppModifiers {
    bool shift = false;
    bool alt = false;
    bool control = false;

    static AppModifiers fromKeyState(unsigned flags)
    {
        return {(flags & kKeyStateShift) != 0, false, (flags & kKeyStateControl) != 0};
    }
};
