#pragma once
// One picture to look at the packs as a player would: for each pack a row of
// blocks and a row of items blown up four times, a strip of landscape built
// from that pack's tiles (to judge how they tile), then a row of interface
// pieces. Made from the generated files, so it shows exactly what ships.
#include <vector>

#include "TextureFile.h"

namespace stratum {

class ContactSheet {
public:
    static Image make(const std::vector<TextureFile>& files);
};

}  // namespace stratum
