// The registration host's record file of a call as the centre reads it.
#include "Arrival.h"
#include "CallRecordReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CallArrival call;
    std::string why;
    if (ReadCallRecord(bytes, call, &why))
        IdentityOf(call.fields);
    return 0;
}
