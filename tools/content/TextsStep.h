#pragma once
/// Builds the dictionaries: each language's "Default" dictionary into its own folder, and the
/// built-in dictionary of all languages that the start scene carries. Every language must have
/// exactly the keys English has, and no built-in key may recur in "Default".
#include "Step.h"

namespace content {

class TextsStep final : public Step {
public:
    std::string Name() const override { return "texts"; }
    void Plan(BuildContext& context) override;
};

/// content/texts/<kind>/<Language>.json: a flat JSON object of key to text.
inline constexpr const char* kDefaultTexts = "texts/Default";
inline constexpr const char* kBuiltinTexts = "texts/Builtin";
/// The built-in dictionary in the built tree, relative to Assets/GameMain.
inline constexpr const char* kBuiltinDictionary = "Configs/DefaultDictionary.txt";

}  // namespace content
