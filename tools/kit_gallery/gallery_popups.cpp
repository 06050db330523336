#include "gallery_sections.h"

namespace corvane::gallery {

QList<GallerySection> popupSections()
{
    return {};
}

} // namespace corvane::gallery
