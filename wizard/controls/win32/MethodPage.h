#pragma once
#include "KvRegPage.h"

#include <string>

// The page whose method list turns into a page jump or a web registration.
class MethodPage : public KvRegPage {
public:
    static constexpr int kMaxWebSites = 5;
    static constexpr int kWebMethod = 4;

    MethodPage(KvInStream& in, KvWind* parent, HWND parentWindow);

    // Keeps the first five addresses; later ones are dropped.
    virtual void AddWebSite(const std::string& text);
    virtual int GetMethod(char* code = nullptr);
    virtual void UpdateMethod(bool fromList);

    long OnEvent(KvWind* source, int code, long argument) override;

    // The method code of a method index; "" outside the table.
    static const char* MethodCode(int index);
    const std::string& WebSite(int i) const { return webSites_[i]; }
    int WebSiteCount() const { return webSiteCount_; }

private:
    std::string webSites_[kMaxWebSites];
    long webSiteCount_ = 0;
    long webSiteIndex_ = 0;
    long method_ = kWebMethod;
};
