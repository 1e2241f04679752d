#pragma once
// Screenshot: the picture of a drawn frame saved in the screenshots folder,
// named after the local date and time ("2026-12-31 07-40-05.png"). A second
// picture in the same second gets " (2)", " (3)" ... so none replaces
// another; the file is written whole (a temporary name, then renamed).
#include <ctime>
#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace stratum {

class Screenshot {
public:
    // "YYYY-MM-DD HH-MM-SS"
    static std::string base_name(const std::tm& local_time);
    // The first free file name in `folder` for that base: "<base>.png", then "<base> (2).png" ...
    static std::string free_file_name(const std::string& folder, const std::string& base);
    // Writes the picture; the file name written, or nullopt when it could not be.
    static std::optional<std::string> save(const Image& picture, const std::string& folder, const std::tm& local_time);
    // The local time now.
    static std::tm now();
};

}  // namespace stratum
