#pragma once
#include <string>

// The document behind the hidden print view. It holds no data: the view
// prints what the wizard hands it. Its title names the print job.
class CPrintMeDoc {
public:
    CPrintMeDoc() = default;
    virtual ~CPrintMeDoc() = default;

    // A fresh document: nothing modified.
    virtual bool OnNewDocument();
    // Nothing to store or read.
    virtual void Serialize(std::string& /*archive*/, bool /*storing*/) {}

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

private:
    bool modified_ = false;
    std::string title_ = "Registration Form";
};
