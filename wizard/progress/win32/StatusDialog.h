#pragma once
#include "Dialog.h"

#include <cstdint>
#include <ctime>
#include <memory>

class DialogStaticDisplayer;

// The small modeless window of a long delivery: one line of status text,
// an icon that can cycle, and Cancel, which only raises the caller's flag.
// The owner stays disabled while the dialog exists.
class StatusDialog : public fw::Dialog {
public:
    StatusDialog(int templateId, HWND parent);
    ~StatusDialog() override;

    bool Create();
    // A sink on the dialog's control; null for control 0. Owned here.
    DialogStaticDisplayer* AttachDisplayer(int controlId);
    DialogStaticDisplayer* GetDisplayer() const { return displayer_.get(); }

    virtual void SetCancelFlag(volatile std::int32_t* flag) { cancelFlag_ = flag; }
    virtual void StartIconCycle(int iconControl, int firstIcon, int lastIcon);
    virtual void StopIconCycle(int icon);
    // One step of the icon cycle: at most one change every two seconds.
    virtual void Animate();

    // The idle hook form of Animate.
    static void AnimateHook(fw::Window* window);
    // Shows a program icon in a static control of any window; false (and
    // nothing changes) when the control or the icon is missing.
    static bool SetDlgIcon(HWND window, int controlId, int iconId);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int templateId_;
    std::unique_ptr<DialogStaticDisplayer> displayer_;
    volatile std::int32_t* cancelFlag_ = nullptr;
    std::int16_t firstIcon_ = 0, lastIcon_ = 0, cur_ = 0, iconControl_ = 0;
    std::time_t lastChange_ = 0;
    HWND parent_;
};
