#pragma once
// One generated picture and where it goes, relative to the asset tree's root
// (such as "Textures/GUI/icon.png").
#include <string>

#include "platform/image/Image.h"

namespace stratum {

struct TextureFile {
    std::string path;
    Image image;
};

}  // namespace stratum
