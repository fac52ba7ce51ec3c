#pragma once
#include "KvWind.h"

// An input element with a numeric state and a command number.
class KvControl : public KvWind {
public:
    explicit KvControl(KvWind* parent = nullptr) : KvWind(parent) {}

    void SetValue(const char* text) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;
    char* GetValue(char* buffer, int size) override;

    virtual void SetStateText(const char* text);
    // Raises 1001 with the new state, then stores it; gives the old one.
    virtual long SetState(long state);
    virtual long GetState(char* buffer = nullptr);
    virtual void SetAssociate(void* associate);
    virtual long SetCommand(long command);
    virtual long GetCommand();

protected:
    void* associate_ = nullptr;
    long command_ = 0;
    long state_ = 0;
};
