#pragma once
// The gallery's templates: a category tab, a rarity page and an item button, registered under
// the names below (the gallery copies them as it fills its tabs and pages).
namespace content::gallery {

inline constexpr const char* kTabTemplate = "UI_GalleryTab";
inline constexpr const char* kPageTemplate = "UI_GalleryPage";
inline constexpr const char* kItemTemplate = "UI_GalleryItem";
// The object names the copies get: "GalleryTab_Land", "GalleryItem_Zilla".
inline constexpr const char* kItemPrefix = "GalleryItem_";

void RegisterGalleryTemplates();

}  // namespace content::gallery
