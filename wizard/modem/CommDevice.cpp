/*
 * Builds waiting and matching on the Read and SendPtr that a derived class supplies. ReadSome adds
 * retries with pauses to Read; ComInMin and WaitForString build on it, while ReadStream and Flush
 * call Read themselves. The aborted_ flag links them: a read error in ReadSome or a cancel from
 * the idle callback sets it, and it stays set until CloseDevice or ClearAborted, so later waits
 * end early too. The status and log sinks are optional.
 */
#include "CommDevice.h"

#include "Dumper.h"
#include "Scramble.h"

#include <cstdio>
#include <cstring>

CommDevice::CommDevice(ModemClock& clock, const std::string& name) : clock_(&clock), timer_(clock)
{
    SetName(name);
}

void CommDevice::SetName(const std::string& name)
{
    name_ = name.substr(0, 255);
}

void CommDevice::SetStrings(StringSource* strings, const char* scrambleKey)
{
    strings_ = strings;
    scrambleKey_ = scrambleKey ? scrambleKey : "";
}

void CommDevice::ShowStatus(const std::string& text)
{
    if (statusDisplayer_)
        statusDisplayer_->Write(text, true);
}

void CommDevice::ShowStatusVerbose(const std::string& text)
{
    if (verbose_)
        ShowStatus(text);
}

void CommDevice::Log(const std::string& text)
{
    if (logDisplayer_)
        logDisplayer_->Write(text, true);
}

// Without a log sink nothing is formatted. Output beyond 511 characters is cut.
void CommDevice::Logf(const char* format, ...)
{
    if (!logDisplayer_)
        return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logDisplayer_->Write(buffer, std::strlen(buffer), true);
}

void CommDevice::Pause(long tenths)
{
    // The clock is given milliseconds: 5 tenths become 500. Zero or less returns at once.
    if (tenths > 0)
        clock_->Wait(static_cast<unsigned long>(tenths) * 100);
}

void CommDevice::YieldToUI()
{
    if (idle_ && idle_->KeepAlive())
        aborted_ = true;
}

void CommDevice::CloseDevice()
{
    // Cleared before Close, so closing starts without the old abort, and an abort raised during
    // Close remains visible.
    aborted_ = false;
    Close();
}

// Returns as soon as anything has arrived, which may be less than size. With tries 3 it reads up
// to three times with a tenth of a second after each empty read, then times out; 0 acts like 1.
long CommDevice::ReadSome(void* buffer, long size, int tries)
{
    long count = 0;
    if (Read(buffer, size, &count) == kCommError) {
        aborted_ = true;
        return kCommError;
    }
    for (int pauses = 0;;) {
        // Tested before the count, so an abort wins even when the last read brought bytes.
        if (aborted_)
            return kCommAborted;
        if (count > 0)
            return count;
        Pause(1);
        if (++pauses >= tries)
            return kCommTimeout;
        if (Read(buffer, size, &count) == kCommError) {
            aborted_ = true;
            return kCommError;
        }
    }
}

// idleLimit counts empty reads in a row, and any arrival starts the count again. A limit of 10
// allows 11 empty reads, about 1.1 seconds of silence. On a timeout the bytes so far are kept and
// their number returned.
long CommDevice::ReadStream(void* buffer, long length, int idleLimit)
{
    char* bytes = static_cast<char*>(buffer);
    long total = 0;
    int idle = 0;
    while (idle <= idleLimit) {
        long count = 0;
        Read(bytes + total, length - total, &count);
        if (count > 0) {
            total += count;
            if (total >= length)
                return total;
            idle = 0;
        } else {
            if (aborted_)
                return kCommAborted;
            Pause(1);
            ++idle;
        }
    }
    if (verbose_ && logDisplayer_)
        logDisplayer_->Write("**** Timed out in stream ****\r", false);
    // The closing zero is written only when there is room; a completely filled buffer has none.
    if (total < length)
        bytes[total] = 0;
    return total;
}

long CommDevice::ComInMin(void* buffer, long minimum, int tries)
{
    Log("Entering ComInMin");
    char* bytes = static_cast<char*>(buffer);
    long sum = 0;
    while (sum < minimum) {
        // Asks only for what is still missing, so the buffer needs just minimum bytes. With a
        // minimum of 10 and 4 bytes in, the next read asks for 6. On a timeout or abort the code
        // is returned instead of the partial count.
        const long r = ReadSome(bytes + sum, minimum - sum, tries);
        if (r < 1)
            return r;
        sum += r;
        if (logDisplayer_) {
            logDisplayer_->Write("In ComInMin up to ", false);
            logDisplayer_->Write(std::to_string(sum), true);
        }
    }
    return sum;
}

// Reads one byte at a time so that nothing after the text is consumed. A read error sets aborted_
// and so comes back as kCommAborted. An empty text matches nothing and runs into the timeout.
long CommDevice::WaitForString(const char* text, long timeout, long flushPause)
{
    Timer local(*clock_);
    Log("Waiting for....");
    Log(text);
    const std::size_t length = std::strlen(text);
    std::size_t matched = 0;
    while (!aborted_) {
        char byte = 0;
        if (ReadSome(&byte, 1, 1) == 1 && length > 0) {
            // A plain running comparison: a mismatch restarts at the failing
            // byte, which may itself begin the text.
            if (byte == text[matched])
                ++matched;
            else
                matched = byte == text[0] ? 1 : 0;
            if (matched == length) {
                // The flush may last ten times its pause: a flushPause of 20 gives a limit of 200,
                // or two seconds.
                if (flushPause != 0)
                    Flush(flushPause, flushPause * 10);
                Log("Got Wait For String");
                return kCommOk;
            }
        }
        // Checked after each byte as well, so a steady stream of other data cannot prolong the
        // wait.
        if (local.Hundredths() > timeout)
            return kCommTimeout;
    }
    return kCommAborted;
}

// Ends at the first read that finds nothing, so pause is the gap the sender may leave between
// bytes.
long CommDevice::Flush(long pause, long limit)
{
    Timer local(*clock_);
    long result = kCommOk;
    long count = 0;
    do {
        char scratch[100];
        count = 0;
        Read(scratch, sizeof scratch, &count);
        Logf("Tossed %ld @ %ld", count, static_cast<long>(clock_->Milliseconds() / 1000));
        if (limit != 0 && local.Hundredths() > limit)
            result = kCommTimeout;
        // Hundredths become tenths by whole division: 25 waits two tenths, and below 10 there is
        // no wait.
        Pause(pause / 10);
    } while (count > 0 && result == kCommOk);
    return result;
}

long CommDevice::SendIndirectString(int stringId, int line, char append, bool scrambled)
{
    std::string text = strings_ ? strings_->Line(stringId, line) : std::string();
    // A scrambled line is named in the trace only by its length.
    Logf("Got the indirect string (%d,%d)=%s of len %ld", stringId, line,
         scrambled ? "(scrambled)" : text.c_str(), static_cast<long>(text.size()));
    if (scrambled)
        Scramble(text, scrambleKey_.c_str());
    // Returns before append is added, so an empty line does not send even that character.
    if (text.empty())
        return kCommOk;
    // Added after unscrambling, because append is given in clear.
    if (append != 0)
        text += append;
    // Raised only around Send, so later ordinary traffic is dumped again.
    sendingSecret_ = scrambled;
    const long result = Send(text.data(), static_cast<long>(text.size()));
    sendingSecret_ = false;
    // Leave no clear copy of a secret behind in memory we own.
    std::memset(&text[0], 0, text.size());
    return result;
}
