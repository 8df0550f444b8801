#pragma once

#include <vector>

namespace zelvio::starter {

struct Quality
{
    int kbps;
    const char* url; // plain; the catalogue stores it scrambled
};

// One station of the catalogue that ships with the program. Texts are UTF-8 here and Windows-1250 in the file.
struct Station
{
    const char* name;
    const char* type;
    const char* location;
    const char* country;
    const char* techInfo;
    const char* owner;
    const char* frequency;
    const char* web;
    const char* desc; // may hold line breaks
    std::vector<Quality> qualities;
};

[[nodiscard]] const std::vector<Station>& stations();

} // namespace zelvio::starter
