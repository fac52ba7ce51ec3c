#pragma once
#include "KeyFilter.h"
#include "KvEdit.h"

#include <memory>

// An entry field (MASKEDIT) that takes only characters fitting the mask of
// its rule and always shows the whole mask. Without a mask rule it cannot
// be typed into.
class KvMaskEdit : public KvEdit {
public:
    KvMaskEdit(KvInStream& in, KvWind* parent, unsigned flags);
    KvMaskEdit(const ElementLine& line, KvWind* parent, unsigned flags);

    // Builds the key filter from the rule's mask; the length stays free.
    void SetConstraint(Constraint* constraint) override;
    // With the rule's flag 0x20000 the untouched template counts as empty.
    char* GetValue(char* buffer, int size) override;

    const KeyFilter* GetKeyFilter() const { return keyFilter_.get(); }

protected:
    void OnChar(char c) override;
    void OnKeyDown(UINT key) override;

private:
    void Apply(const KeyFilter::Edit& edit);
    std::string WindowText();

    std::unique_ptr<KeyFilter> keyFilter_;
};
