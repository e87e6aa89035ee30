#include "framework/widgets/DynamicSetResolution.h"

#include <cmath>
#include <string>

#include "base/Error.h"
#include "base/Log.h"

namespace sol {

namespace {
const char* LevelName(RAMRunLevel level) {
    switch (level) {
        case RAMRunLevel::RAM5M: return "RAM5M";
        case RAMRunLevel::RAM1G: return "RAM1G";
        case RAMRunLevel::RAM2G: return "RAM2G";
        case RAMRunLevel::RAM3G: return "RAM3G";
        default: return "Default";
    }
}
}  // namespace

void DynamicSetResolution::CheckRAMRunLevel() {
    int m = sDevice.memoryMegabytes ? sDevice.memoryMegabytes() : 0;
    if (m <= 1024) {
        RAMLevel = RAMRunLevel::RAM5M;
    } else if (m <= 2048) {
        RAMLevel = RAMRunLevel::RAM1G;
    } else if (m <= 3072) {
        RAMLevel = RAMRunLevel::RAM2G;
    } else if (m <= 4096) {
        RAMLevel = RAMRunLevel::RAM3G;
    }
    // A class that a layout or a caller set past the table is a bad index, not a read beyond it.
    const int index = static_cast<int>(RAMLevel);
    if (index < 0 || index >= static_cast<int>(DesignList.size()))
        throw IndexError("no design for memory class " + std::to_string(index));
    Vec2 design = DesignList[static_cast<std::size_t>(index)];
    DesignWidth = static_cast<int>(design.x);
    DesignHeight = static_cast<int>(design.y);
    Log::Info(">>> RAM Level " + std::to_string(m) + " / " + LevelName(RAMLevel));
    Log::Info(">>> DesignWidth " + std::to_string(DesignWidth) + " DesignHeight " + std::to_string(DesignHeight));
}

void DynamicSetResolution::SetDesignContentScale() {
    mDoDesignContentScale = true;
    CheckRAMRunLevel();
    if (!sDevice.resolution || !sDevice.setResolution) return;
    PixelSize screen = sDevice.resolution();
    if (ScaleWidth == 0) {
        if (ScaleHeight != 0) return;
        // A screen of no height has no shape to fit; a design of zero width or height still
        // fits (0 / h is narrower than any screen, w / 0 taller), and one of zeros stays zero.
        if (screen.height <= 0) return;
        double dw = DesignWidth, dh = DesignHeight;
        double aspect = static_cast<double>(screen.width) / screen.height;
        if (dw / dh < aspect) {
            dw = std::floor(aspect * dh);
        } else if (dw / dh > aspect) {
            dh = std::floor(dw / aspect);
        }
        if (dw / screen.width < 1) {
            ScaleWidth = static_cast<int>(dw);
            ScaleHeight = static_cast<int>(dh);
        }
    }
    if (ScaleWidth < 1 || ScaleHeight < 1) return;
    // One pixel either way each time, so every application differs from the one before.
    ScaleWidth += ScaleWidth % 2 == 1 ? -1 : 1;
    Log::Info("强制降低分辨率 目标分辨率为：" + std::to_string(ScaleWidth) + " " + std::to_string(ScaleHeight) +
              "  当前分辨率：" + std::to_string(screen.width) + " " + std::to_string(screen.height));
    sDevice.setResolution(ScaleWidth, ScaleHeight);
}

void DynamicSetResolution::OnPause(bool paused) {
    if (!paused && mDoDesignContentScale) SetDesignContentScale();
}

}  // namespace sol
