/*
 * Gives input elements a numeric state and a command number on top of their text. With
 * kFlagCheckValue the element acts as a switch: its value sets the state, and while the state is 0
 * it reads as empty. Without the flag the value is simply the text.
 */
#include "KvControl.h"

#include <cstdio>
#include <cstdlib>

void KvControl::SetValue(const char* text)
{
    // Only the first character counts: "1", "10" and "True" give 1, while "true", "0" and null
    // give 0.
    if (flags_ & kFlagCheckValue)
        SetState(text && (text[0] == '1' || text[0] == 'T') ? 1 : 0);
    else
        SetText(text);
}

char* KvControl::GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize)
{
    if ((flags_ & kFlagCheckValue) && state_ == 0) {
        if (size > 0)
            buffer[0] = '\0';
        if (altBuffer && *altBuffer) {
            if (altValue_)
                (*altBuffer)[0] = '\0';
            else
                *altBuffer = nullptr;
        }
        return buffer;
    }
    // The shown text, even where a subclass reports something else.
    KvWind::GetValue(buffer, size);
    if (altBuffer && *altBuffer) {
        if (altValue_)
            GetAltValue(*altBuffer, altSize);
        else
            *altBuffer = nullptr;
    }
    return buffer;
}

char* KvControl::GetValue(char* buffer, int size)
{
    if ((flags_ & kFlagCheckValue) && state_ == 0) {
        if (size > 0)
            buffer[0] = '\0';
        return buffer;
    }
    return KvWind::GetValue(buffer, size);
}

void KvControl::SetStateText(const char* text)
{
    // Reads leading digits: "12abc" gives 12, and text without a number gives 0.
    SetState(text ? std::strtol(text, nullptr, 10) : 0);
}

long KvControl::SetState(long state)
{
    long was = state_;
    // Sent before the store, so state_ still holds the old value while the event is handled.
    SendEvent(kEventStateChanged, state);
    state_ = state;
    return was;
}

long KvControl::GetState(char* buffer)
{
    // The caller's buffer needs 12 characters: "-2147483648" is 11 and the terminator one more.
    if (buffer)
        std::snprintf(buffer, 12, "%ld", state_);
    return state_;
}

void KvControl::SetAssociate(void* associate)
{
    associate_ = associate;
}

long KvControl::SetCommand(long command)
{
    long was = command_;
    command_ = command;
    return was;
}

long KvControl::GetCommand()
{
    return command_;
}
