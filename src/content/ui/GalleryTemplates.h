#pragma once
// The gallery's templates: a category tab, a rarity page and an item button, registered under
// the names below (the gallery copies them as it fills its tabs and pages).
namespace content::gallery {

inline constexpr const char* kTabTemplate = "UI_GalleryTab";
inline constexpr const char* kPageTemplate = "UI_GalleryPage";
inline constexpr const char* kItemTemplate = "UI_GalleryItem";
// The copies are named by the gallery: "GalleryTab_Land", "GalleryItem_Zilla".

void RegisterGalleryTemplates();

}  // namespace content::gallery
