#include <gtest/gtest.h>

#include "Painter.h"
#include "SceneFile.h"

using namespace content::scenes;

TEST(SceneFile, ReadsLayers) {
    auto scene = ParseScene("x", "kind picture\nsky #000000 #ffffff\n");
    ASSERT_EQ(scene.layers.size(), 1u);
}
