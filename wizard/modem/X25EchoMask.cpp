#include "X25EchoMask.h"

#include "CommDevice.h"

#include <algorithm>
#include <cstring>

namespace {
void Wipe(std::string& text)
{
    if (!text.empty())
        std::memset(&text[0], 0, text.size());
    text.clear();
}
}  // namespace

X25EchoMask::X25EchoMask(CommDevice& device) : device_(device), inner_(device.GetDumper())
{
    device_.SetDumper(this);
}

X25EchoMask::~X25EchoMask()
{
    // What is still held could be the beginning of a secret the line cut
    // off: it is written as stars.
    for (auto& [label, held] : held_) {
        if (held.bytes.empty())
            continue;
        std::string stars(held.bytes.size(), '*');
        if (inner_)
            inner_->Dump(label.c_str(), stars.data(), static_cast<long>(stars.size()), held.seconds);
        Wipe(held.bytes);
    }
    for (std::string& secret : secrets_)
        Wipe(secret);
    device_.SetDumper(inner_);
}

void X25EchoMask::SetTarget(ModemSink* target)
{
    if (inner_)
        inner_->SetTarget(target);
}

void X25EchoMask::Dump(const char* label, const void* data, long length, long seconds, bool secret)
{
    if (!inner_)
        return;
    if (secret) {
        if (data && length > 0) {
            std::string text(static_cast<const char*>(data), static_cast<std::size_t>(length));
            // The line end sent after it is not part of what may come back.
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
                text.pop_back();
            if (!text.empty())
                secrets_.push_back(text);
            Wipe(text);
            sentLabel_ = label ? label : "";
        }
        inner_->Dump(label, data, length, seconds, true);
        return;
    }
    // Only what comes back can echo a secret; what is sent passes as it is.
    const std::string name = label ? label : "";
    if (secrets_.empty() || name == sentLabel_ || !data || length <= 0) {
        inner_->Dump(label, data, length, seconds);
        return;
    }
    Held& held = held_[name];
    std::string text = held.bytes;
    text.append(static_cast<const char*>(data), static_cast<std::size_t>(length));
    Wipe(held.bytes);
    for (const std::string& s : secrets_)
        for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + s.size()))
            text.replace(at, s.size(), s.size(), '*');
    // The longest end that could still become a secret waits for more.
    std::size_t keep = 0;
    for (const std::string& s : secrets_)
        for (std::size_t k = std::min(s.size() - 1, text.size()); k > keep; --k)
            if (text.compare(text.size() - k, k, s, 0, k) == 0) {
                keep = k;
                break;
            }
    held.bytes = text.substr(text.size() - keep);
    held.seconds = seconds;
    text.resize(text.size() - keep);
    if (!text.empty())
        inner_->Dump(label, text.data(), static_cast<long>(text.size()), seconds);
    Wipe(text);
}
