#pragma once
/// Lowers the rendering resolution on devices with little memory: the device's memory class
/// picks a design resolution from the layout's table, fitted to the screen's shape; when
/// that is narrower than the screen the screen switches to it, again after every return from
/// the background.
#include <array>
#include <functional>

#include "base/Vec.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"

namespace sol {

enum class RAMRunLevel { Default = 0, RAM5M = 1, RAM1G = 2, RAM2G = 3, RAM3G = 4 };

class DynamicSetResolution : public Component {
public:
    /// What the component may know and change of the device; the host sets them.
    struct Device {
        std::function<int()> memoryMegabytes;
        std::function<PixelSize()> resolution;
        std::function<void(int width, int height)> setResolution;
    };
    static void SetDevice(Device device) { sDevice = std::move(device); }

    RAMRunLevel RAMLevel = RAMRunLevel::Default;
    std::array<Vec2, 5> DesignList{};
    int DesignWidth = 0, DesignHeight = 0;
    int ScaleWidth = 0, ScaleHeight = 0;

    void CheckRAMRunLevel();
    void SetDesignContentScale();

    /// The table is one "width,height" per class, separated by ';', indexed by the class value.
    static constexpr auto Fields() {
        return std::tuple{Field{"RAMLevel", &DynamicSetResolution::RAMLevel},
                          Field{"DesignList", &DynamicSetResolution::DesignList}};
    }
    /// Whoever places the component starts the switch by name.
    static constexpr auto Methods() {
        return std::tuple{Method{"CheckRAMRunLevel", &DynamicSetResolution::CheckRAMRunLevel},
                          Method{"SetDesignContentScale", &DynamicSetResolution::SetDesignContentScale}};
    }

protected:
    void OnPause(bool paused) override;

private:
    inline static Device sDevice;
    bool mDoDesignContentScale = false;
};

}  // namespace sol
