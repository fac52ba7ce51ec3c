#pragma once
#include "ElementLine.h"
#include "KvInStream.h"

#include <windows.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fw {
class Window;
}
class Constraint;
class KvFont;
class KvWind;

// The children an element owns, in the order they were added; walked as
// plain pointers. A child that is destroyed by other means takes itself out.
class ChildList {
    using Owned = std::vector<std::unique_ptr<KvWind>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = KvWind*;
        using difference_type = std::ptrdiff_t;
        using pointer = KvWind* const*;
        using reference = KvWind*;

        const_iterator() = default;
        explicit const_iterator(Owned::const_iterator at) : at_(at) {}
        KvWind* operator*() const { return at_->get(); }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        Owned::const_iterator at_;
    };

    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    const_iterator begin() const { return const_iterator(owned_.begin()); }
    const_iterator end() const { return const_iterator(owned_.end()); }
    bool empty() const { return owned_.empty(); }
    std::size_t size() const { return owned_.size(); }
    KvWind* front() const { return owned_.front().get(); }
    KvWind* back() const { return owned_.back().get(); }
    KvWind* operator[](std::size_t index) const { return owned_[index].get(); }

    KvWind* Add(std::unique_ptr<KvWind> child);
    // Gives up the child without destroying it; null when it is not here.
    std::unique_ptr<KvWind> Release(KvWind* child);
    // Destroys the children one by one, the first or the last first; each
    // is out of the list before its destructor runs.
    void DestroyAll(bool lastFirst = false);

private:
    Owned owned_;
};

// Element flags.
enum : unsigned {
    kFlagPreselectOrEditable = 0x1,
    kFlagCheckValue = 0x2,
    kFlagListAltValues = 0x4,
    kFlagDefaultButton = 0x8,
    kFlagComposite = 0x100,
    kFlagKeepScriptValue = 0x200,
    kFlagFlat = 0x2000,
    kFlagTabGroup = 0x4000,
    kFlagLoadOnlyIfStored = 0x8000,
    kFlagHiddenGroup = 0x20000,
};

// Event codes.
enum : int {
    kEventStateChanged = 1001,
    kEventListChoice = 1002,
    kEventGroupSelection = 1003,
    kEventTabBack = 1004,
    kEventTabForward = 1005,
    kEventAttemptDone = 1006,
    kEventFocusLost = 1007,
    kEventKeyUp = 1008,
};

// The interface of every page element and of the wizard itself: a node in
// the element tree with a tag, flags, a value and events that climb to the
// parent. The parent given at construction is where events go and whose
// window holds this one's; the parent owns the element once it is added
// with AddChild (MakeElement does both).
class KvWind {
public:
    explicit KvWind(KvWind* parent = nullptr);
    virtual ~KvWind();
    KvWind(const KvWind&) = delete;
    KvWind& operator=(const KvWind&) = delete;

    virtual void GetRect(KRect* out) const;
    virtual void SetRect(const KRect& rect);
    virtual void MoveBy(int dx, int dy);
    virtual void MoveTo(int x, int y);
    virtual void SetSize(int width, int height);
    virtual bool CanShow();
    virtual bool Show(bool show);
    virtual void GetTag(char* out) const;
    virtual void SetTag(const char* tag);
    virtual void SetText(const char* text);
    virtual char* GetText(char* buffer, int size);
    virtual void SetValue(const char* text);
    virtual long GetIntValue();
    // altBuffer in/out: set to null when the element has no alternate value.
    virtual char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize);
    virtual char* GetValue(char* buffer, int size);
    virtual char* GetAltValue(char* buffer, int size);
    virtual void Enable(bool enable);
    virtual int GetControlId();
    virtual long OnEvent(KvWind* source, int code, long argument);
    virtual long SendEvent(int code, long argument);
    virtual void AddListener(KvWind* listener);
    virtual int CountChildren() const;
    // Takes ownership of a child made with this element as its parent.
    KvWind* AddChild(std::unique_ptr<KvWind> child);
    template <class Element>
    Element* AddChild(std::unique_ptr<Element> child)
    {
        Element* e = child.get();
        AddChild(std::unique_ptr<KvWind>(std::move(child)));
        return e;
    }
    virtual KvWind* FindByTag(const char* tag);
    virtual KvWind* FindByText(const char* text);
    virtual const ChildList& GetChildren() const;
    virtual unsigned GetFlags() const;
    virtual unsigned SetFlags(unsigned flags);
    virtual void AddFlags(unsigned bits);
    virtual void SuppressEvents(bool suppress);
    virtual void SetConstraint(Constraint* constraint);
    virtual bool Validate();
    virtual void FocusAndSelect(int start, int end);
    virtual void SetFont(KvFont* font);
    virtual void ShowByTag(const char* tag, bool show);
    virtual void SetAlignment(char horizontal, char vertical);
    virtual void AddBorder();
    virtual void SplitAltValue();

    void SetName(const char* name) { name_ = name ? name : ""; }
    const std::string& GetName() const { return name_; }

    // Conveniences over the buffer forms.
    std::string Text();
    std::string Value();
    std::string TagStr() const { return std::string(tag_, 4); }
    bool HasTag(const char* tag) const;
    KvWind* Parent() const { return parent_; }
    fw::Window* WindowPart() const { return window_; }
    HWND Hwnd() const;
    Constraint* GetConstraint() const { return constraint_; }
    bool HasAltValue() const { return altValue_ != nullptr; }

    // Reads the element line's tag, as every element does: white space,
    // four raw characters, white space.
    void ReadTag(KvInStream& in);
    // Takes the tag an element line gave.
    void UseTag(const char* tag);

protected:
    // Binds the element to its window part and marks the window with the
    // element's tag so tests and automation can find it.
    void SetWindow(fw::Window* window);
    void RemoveChild(KvWind* child);
    void SetAltValue(const std::string& value) { altValue_ = std::make_unique<std::string>(value); }

    fw::Window* window_ = nullptr;
    char tag_[4] = {'?', '?', '?', '?'};
    KvWind* parent_ = nullptr;
    ChildList children_;
    unsigned flags_ = 0;
    int eventsSuppressed_ = 0;
    Constraint* constraint_ = nullptr;
    std::unique_ptr<std::string> altValue_;
    std::string name_;
    std::vector<KvWind*> listeners_;
    short textRed_ = 0, textGreen_ = 0;
    long textBlue_ = 0;
};

// The window property that carries an element's tag: the four bytes
// packed little-endian into the property's value.
constexpr const char* kTagProperty = "FwTag";
inline UINT_PTR PackTag(const char* tag)
{
    return static_cast<UINT_PTR>(static_cast<unsigned char>(tag[0])) |
           static_cast<UINT_PTR>(static_cast<unsigned char>(tag[1])) << 8 |
           static_cast<UINT_PTR>(static_cast<unsigned char>(tag[2])) << 16 |
           static_cast<UINT_PTR>(static_cast<unsigned char>(tag[3])) << 24;
}
