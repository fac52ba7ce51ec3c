/*
 * Turns the count and capabilities of the telephony lines into answer texts about a modem, with an
 * empty string where a query fails.
 */
#include "LineCapabilities.h"

#include "SysInfoFormulas.h"

std::string HasModemAnswer(LineCapabilities& lines)
{
    std::uint32_t count = 0;
    if (!lines.CountLineDevices(&count))
        return std::string();
    return count > 0 ? "Yes" : "No";
}

std::string ModemSpeedAnswer(LineCapabilities& lines)
{
    std::uint32_t count = 0;
    if (!lines.CountLineDevices(&count) || count == 0)
        return std::string();
    std::uint32_t bearerModes = 0, maxDataRate = 0;
    if (!lines.LineZeroCapabilities(&bearerModes, &maxDataRate))
        return std::string();
    return ModemSpeedClass(bearerModes, maxDataRate);
}
