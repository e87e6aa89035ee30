#pragma once
/// How screens change pictures at run time; this part greys buttons out and measures. The
/// one grey material is loaded once through the resource manager and shared by every image.
#include <memory>
#include <string>

namespace sol {

class Image;
class Material;
class Object;

class UIUtils {
public:
    static inline const std::string kGrayMaterial = "GrayImage";

    /// Gives the image the grey material, loading it first when it is not cached.
    static void ReplaceImageMaterial(Image& obj, const std::string& materialPath, const std::string& rootName);
    /// Every image under root, inactive ones included, grey or back to its default material.
    static void SetGray(Object& root, bool gray, const std::string& rootName);
    /// One image grey, unless it has the grey material already; or back to the default.
    static void SetGray(Image& img, bool gray, const std::string& rootName);
    /// The sprite cache key of an atlas sprite.
    static std::string FormatImagePath(const std::string& atlasPath, const std::string& imageName);
    /// 1 below a 1920-pixel screen height, else height / 1920.
    static float GetHeightScale(float screenHeight);
    /// Forgets every cached asset.
    static void CleanCache();
    static const std::shared_ptr<Material>& GrayMaterial() { return sGrayMaterial; }

private:
    inline static std::shared_ptr<Material> sGrayMaterial;
};

}  // namespace sol
