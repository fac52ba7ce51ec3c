#pragma once
// A stored reminder record built by hand, field by field at its offsets,
// with the defaults of a new record.
#include <cstdint>
#include <string>

struct Stored {
    std::string code = "    ";
    std::string name;
    std::int32_t made = 0;
    std::int32_t due = 0;
    std::int32_t interval = 0;
    std::string dueText = std::string("00000000000", 12);
    std::int32_t putOff = 0;
    std::string path;
    std::string language = "EN";
    std::string command;

    std::string Bytes() const
    {
        std::string r(352, '\0');
        auto put32 = [&r](std::size_t at, std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                r[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        };
        put32(0, 352);
        r.replace(4, 4, "RMD2");
        r.replace(8, 4, code);
        r.replace(12, name.size(), name);
        put32(44, made);
        put32(48, due);
        put32(52, interval);
        r.replace(56, 12, dueText);
        put32(68, putOff);
        r.replace(88, path.size(), path);
        r.replace(216, 2, "ZZ");
        r.replace(218, language.size(), language);
        r.replace(222, command.size(), command);
        r.replace(350, 2, "Z2");
        return r;
    }
    // The older form: the first 220 bytes, size 220, nothing where the
    // language now begins.
    std::string OlderBytes() const
    {
        std::string r = Bytes().substr(0, 220);
        r[0] = static_cast<char>(220);
        r[1] = 0;
        r[218] = r[219] = '\0';
        return r;
    }
};
