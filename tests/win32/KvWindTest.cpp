// The element interface on real windows under Wine.
#include "KvCaption.h"
#include "KvControl.h"
#include "KvEdit.h"
#include "KvPushButton.h"
#include "ElementTestSupport.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The screen rectangle is mapped into the parent's client area, the coordinates in which the
// script lines place their elements. The count 2 converts both corners, so width and height can be
// taken from the result.
RECT RectInParent(KvWind* w)
{
    RECT r;
    GetWindowRect(w->Hwnd(), &r);
    MapWindowPoints(nullptr, GetParent(w->Hwnd()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

TEST(KvWind, RelativeRectanglesPlaceTheWindows)
{
    Host host;
    KRect previous{};
    MakeAfter<KvPushButton>(previous, "-NEX 310 420 75 23 -1 2001 0 Next >", &host);
    // A signed number counts from the rectangle before it: left 310 + 85 = 395, top 420 + 0 = 420,
    // and the size stays 75 by 23.
    KvWind* cancel = MakeAfter<KvPushButton>(previous, "-CAN +85 +0 +0 +0 -1 811 0 Cancel", &host);
    KvWind* other = MakeAfter<KvPushButton>(previous, "-OTH -300 -1 +10 +10 -1 2 0 Other", &host);
    RECT r = RectInParent(cancel);
    EXPECT_EQ(395, r.left);
    EXPECT_EQ(420, r.top);
    EXPECT_EQ(75, r.right - r.left);
    EXPECT_EQ(23, r.bottom - r.top);
    // Measured from Cancel, not from the first button, because previous moves on with each
    // element: 395 - 300 = 95 and 420 - 1 = 419.
    r = RectInParent(other);
    EXPECT_EQ(95, r.left);
    EXPECT_EQ(419, r.top);
    // The line asks for +10, yet the width stays 75: a signed size takes over the previous one and
    // does not grow it.
    EXPECT_EQ(75, r.right - r.left);
    EXPECT_EQ("Cancel", cancel->Text());
}

TEST(KvWind, SplitAltValueRules)
{
    // The first '^' divides the text and later ones belong to the alternate value, so "a^b^c"
    // gives "a" and "b^c".
    struct Case {
        const char* caption;
        const char* text;
        const char* alt;   // null: none
    } cases[] = {
        {"Education - K-6^1", "Education - K-6", "1"},
        {"a^b^c", "a", "b^c"},
        {"Plain", "Plain", nullptr},
        {"Amp && more^x", "Amp && more", "x"},
    };
    Host host;
    for (const Case& c : cases) {
        KvWind* caption = Make<KvCaption>(std::string("-CAP 0 0 100 20 ") + c.caption, &host);
        caption->SplitAltValue();
        EXPECT_EQ(c.text, caption->Text()) << c.caption;
        char value[256], alt[256];
        // Passed by address: it goes in pointing at the buffer and comes back null when there is
        // no alternate value. That keeps a missing one apart from an empty one.
        char* altOut = alt;
        caption->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
        EXPECT_STREQ(c.text, value) << c.caption;
        if (c.alt) {
            ASSERT_NE(nullptr, altOut) << c.caption;
            EXPECT_STREQ(c.alt, altOut) << c.caption;
        } else {
            EXPECT_EQ(nullptr, altOut) << c.caption;
        }
    }
    // A caption without '^' keeps an earlier alternate value.
    KvWind* caption = Make<KvCaption>("-CAP 0 0 100 20 First^9", &host);
    caption->SplitAltValue();
    caption->SetText("Second");
    caption->SplitAltValue();
    char alt[256];
    ASSERT_NE(nullptr, caption->GetAltValue(alt, sizeof alt));
    EXPECT_STREQ("9", alt);
}

TEST(KvControl, CheckValueRules)
{
    // What counts is the first character, and case matters: "10" and "True" check the box, while
    // "t" and "yes" clear it.
    struct Case {
        const char* text;
        long state;
    } cases[] = {{"1", 1}, {"T", 1}, {"True", 1}, {"10", 1}, {"", 0}, {"0", 0}, {"t", 0}, {"yes", 0}};
    Host host;
    auto* box = Make<KvPushButton>("CHK1 0 0 80 20 5 0 2 Opt in^Y", &host);
    box->SplitAltValue();
    for (const Case& c : cases) {
        box->SetValue(c.text);
        EXPECT_EQ(c.state, box->GetState()) << c.text;
    }
    char value[256], alt[256];
    char* altOut = alt;
    box->SetState(0);
    box->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
    EXPECT_STREQ("", value);
    ASSERT_NE(nullptr, altOut);   // unchecked with an alternate value: empty, not absent
    EXPECT_STREQ("", altOut);
    EXPECT_EQ("", box->Value());

    box->SetState(1);
    // The call before may have changed the pointer, so it is aimed at the buffer again.
    altOut = alt;
    box->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
    // The SetValue calls above moved the state and left the text alone. A checked box gives that
    // text as its value, an unchecked one gives an empty value.
    EXPECT_STREQ("Opt in", value);
    EXPECT_STREQ("Y", altOut);

    // Without flag 0x2 the value is the text whatever the state.
    auto* plain = Make<KvPushButton>("PLN1 0 0 80 20 6 1 0 Shown", &host);
    plain->SetValue("Changed");
    EXPECT_EQ("Changed", plain->Value());
    char stateText[12];
    plain->SetStateText("42");
    // GetState returns the number and also writes it as text into a buffer, if it is given one.
    EXPECT_EQ(42, plain->GetState(stateText));
    EXPECT_STREQ("42", stateText);
}

TEST(KvWind, EventsClimbReachListenersAndCanBeSuppressed)
{
    Host host;
    auto* button = Make<KvPushButton>("-NEX 0 0 75 23 7 2001 0 Next", &host);
    Listener listener;
    button->AddListener(&listener);
    button->SendEvent(2001, 5);
    ASSERT_EQ(1u, host.events.size());
    EXPECT_EQ(button, host.events[0].source);
    EXPECT_EQ(2001, host.events[0].code);
    EXPECT_EQ(5, host.events[0].argument);
    EXPECT_EQ(1u, listener.codes.size());

    button->SetState(3);   // raises 1001 with the new state
    ASSERT_EQ(2u, host.events.size());
    EXPECT_EQ(kEventStateChanged, host.events[1].code);
    EXPECT_EQ(3, host.events[1].argument);

    button->SuppressEvents(true);
    button->SendEvent(2001, 0);
    EXPECT_EQ(2u, host.events.size());
    // One code from the first SendEvent and one from SetState. The suppressed event reached
    // neither the host nor the listener.
    EXPECT_EQ(2u, listener.codes.size());

    // A real click raises the command once.
    button->SuppressEvents(false);
    // SendMessage returns after the click has been handled, so the event is already recorded on
    // the next line.
    SendMessageA(button->Hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(3u, host.events.size());
    EXPECT_EQ(2001, host.events[2].code);
}

TEST(KvWind, ButtonWithoutCommandIsDisabled)
{
    Host host;
    // The command number, the one after the id 8, is 0. The window is made disabled, so the click
    // below raises nothing.
    auto* button = Make<KvPushButton>("-DIS 0 0 75 23 8 0 0 Nothing", &host);
    EXPECT_FALSE(IsWindowEnabled(button->Hwnd()));
    SendMessageA(button->Hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(host.events.empty());
}

TEST(KvWind, SearchByTagAndText)
{
    Host host;
    KvWind* a = Make<KvCaption>("CAPA 0 0 100 20 Alpha", &host);
    KvWind* edit = Make<KvEdit>("FNAM 0 30 100 20 _", &host, 0u);
    KvWind* b = Make<KvCaption>("CAPB 0 60 100 20 Alpha", &host);
    // The search begins with the element it is called on, so the host finds itself.
    EXPECT_EQ(&host, host.FindByTag("-HST"));
    EXPECT_EQ(edit, host.FindByTag("FNAM"));
    EXPECT_EQ(b, host.FindByTag("CAPB"));
    // All four characters of a tag count: a blank in the last place does not match the M of FNAM.
    EXPECT_EQ(nullptr, host.FindByTag("FNA "));
    EXPECT_EQ(a, host.FindByText("Alpha"));   // the first in creation order
    EXPECT_EQ(nullptr, host.FindByText(""));   // even though the edit's text is empty
    EXPECT_EQ(nullptr, host.FindByText(nullptr));
    EXPECT_EQ(nullptr, host.FindByText("alpha"));
    host.ShowByTag("CAPB", false);
    EXPECT_FALSE(IsWindowVisible(b->Hwnd()));
    // The window carries its tag for automation.
    EXPECT_EQ(PackTag("FNAM"), reinterpret_cast<UINT_PTR>(GetPropA(edit->Hwnd(), kTagProperty)));
}

TEST(KvWind, DestructionRemovesFromTheParentAndTakesTheWindows)
{
    Host host;
    KvWind* first = Make<KvCaption>("CAP1 0 0 100 20 One", &host);
    KvWind* second = Make<KvEdit>("EDT2 0 30 100 20 Two", &host, 0u);
    // Both handles are taken now because first can no longer be asked for its window once it is
    // deleted.
    HWND firstWindow = first->Hwnd();
    HWND secondWindow = second->Hwnd();
    ASSERT_EQ(2, host.CountChildren());
    // The destructor has to take the element out of its parent's list, or GetChildren would hand
    // out a pointer to freed memory. The sibling and its window must come through untouched.
    delete first;
    EXPECT_EQ(1, host.CountChildren());
    EXPECT_EQ(second, host.GetChildren().front());
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_TRUE(IsWindow(secondWindow));
    EXPECT_EQ("Two", second->Value());
}

TEST(KvWind, WindowlessDefaults)
{
    // An element that was never given a window has to answer these calls harmlessly: setters do
    // nothing, texts are empty, numbers are 0, and Show and Validate report success.
    KvWind bare;
    // Filled beforehand, so a GetText that left the buffer alone would show up as "junk".
    char buffer[16] = "junk";
    EXPECT_STREQ("", bare.GetText(buffer, sizeof buffer));
    EXPECT_EQ(0, bare.GetControlId());
    bare.SetText("ignored");
    bare.Enable(false);
    EXPECT_TRUE(bare.Show(true));
    EXPECT_TRUE(bare.Validate());
    EXPECT_EQ(0, bare.OnEvent(&bare, 2001, 0));
    EXPECT_EQ(0, bare.GetIntValue());
}
