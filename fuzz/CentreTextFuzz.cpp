// The registration text as it arrives at the centre: an FTP drop file or
// an e-mail text file, any bytes.
#include "Arrival.h"
#include "RegistrationTextReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CentreFields> registrations;
    std::string why;
    if (ReadRegistrationTexts(bytes, registrations, &why))
        for (const CentreFields& fields : registrations)
            IdentityOf(fields);
    return 0;
}
