#include "gallery_sections.h"

namespace corvane::gallery {

QList<GallerySection> listSections()
{
    return {};
}

} // namespace corvane::gallery
