#pragma once
/// A one-line text entry: a tap focuses it, typed UTF-8 text goes in at the caret, editing
/// keys move and delete whole characters, Return ends the edit. The placeholder shows while it
/// is empty. Input that is not valid UTF-8 is refused rather than stored broken.
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace sol {

class Text;

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
public:
    const std::string& GetText() const { return mValue; }
    void SetText(std::string text);
    bool IsFocused() const { return mFocused; }
    void Focus();
    /// Whether the text is edited in the field itself rather than in a separate line above
    /// a phone's keyboard; the desktop always edits in place, so only the setting is kept.
    bool ShouldHideMobileInput() const { return mHideMobileInput; }
    void SetShouldHideMobileInput(bool on) { mHideMobileInput = on; }
    /// Characters at most (0: no limit).
    void SetCharacterLimit(int limit) { mCharacterLimit = limit; }
    Event<const std::string&>& OnValueChanged() { return mOnValueChanged; }
    Event<const std::string&>& OnEndEdit() { return mOnEndEdit; }

    void OnPointerClick(PointerEvent& event) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(InputKey key) override;
    void OnFocusLost() override;

    /// The number of characters (code points) of valid UTF-8 text, or -1 when it is not valid.
    static int CountCharacters(std::string_view utf8);

    static constexpr auto Fields() {
        return std::tuple_cat(Selectable::Fields(),
                              std::tuple{Field{"Text", &InputField::mValue}, Field{"TextComponent", &InputField::mText},
                                         Field{"Placeholder", &InputField::mPlaceholder},
                                         Field{"CharacterLimit", &InputField::mCharacterLimit},
                                         Field{"HideMobileInput", &InputField::mHideMobileInput}});
    }

protected:
    void Awake() override;

private:
    void Changed();
    std::size_t ByteOf(int character) const;
    std::string mValue;
    Handle<Text> mText;
    Handle<Graphic> mPlaceholder;
    int mCharacterLimit = 0;
    bool mHideMobileInput = false;
    int mCaret = 0;
    bool mFocused = false;
    Event<const std::string&> mOnValueChanged;
    Event<const std::string&> mOnEndEdit;
};

}  // namespace sol
