// The pictures of the demonstration goods and the slideshow, drawn into the shared folder with
// the picture generator's canvas.
#pragma once

#include <filesystem>

namespace demo {

// Every product's picture (the hot-key tiles, the product display and the self-service
// buttons show it) and the slideshow's pictures, below `shared`; false when one could not be
// written.
bool DrawPictures(const std::filesystem::path& shared);

}  // namespace demo
