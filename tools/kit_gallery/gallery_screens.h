#pragma once

#include "gallery_sections.h"

namespace corvane::gallery {

// The pages a user sees before signing in, at the window's size.
QList<GallerySection> galleryScreens(QSize window);

} // namespace corvane::gallery
