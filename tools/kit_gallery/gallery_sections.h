#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace corvane::gallery {

// One page of the gallery: a name (also the screenshot's file name) and how to build it. A page is
// built fresh for every use, with every state already applied.
struct GallerySection
{
    QString name;
    std::function<QWidget *()> build;
    // Pages that are whole screens are shown at the window size; the rest at their own size.
    QSize fixedSize;
};

QList<GallerySection> gallerySections();
// Dates, tables, pagination and filters (gallery_lists.cpp).
QList<GallerySection> listSections();
// The popup stack (gallery_popups.cpp).
QList<GallerySection> popupSections();

// Finishes every running hover and press animation below a widget, so a still image shows the
// state the control settles in.
void settleAnimations(QWidget *root);

} // namespace corvane::gallery
