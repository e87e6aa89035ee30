/*
 * Edits a line of UTF-8 text with a caret counted in characters, not bytes. A click leads to
 * Focus, after which OnTextInput and OnKey change the text until OnFocusLost ends the edit.
 * CountCharacters and ByteOf translate between characters and bytes and rely on mValue being valid
 * UTF-8, so text is checked before it is stored. An edit settles mValue and the caret first, then
 * calls Changed to update what is shown, and only then tells the listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace sol {

int InputField::CountCharacters(std::string_view s) {
    int count = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The leading byte tells the length; a stray continuation byte gives 0 and is refused.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > s.size()) return -1;
        // Keeps the payload bits of the leading byte. For the bytes C3 A9 that is 3, and the next
        // byte's 0x29 makes it 0xE9, one character.
        std::uint32_t code = length == 1 ? c : c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xc0) != 0x80) return -1;
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return -1;
        i += length;
        ++count;
    }
    return count;
}

// Steps over continuation bytes, so the result lies between characters; a count past the end gives
// the size of the text.
std::size_t InputField::ByteOf(int character) const {
    std::size_t i = 0;
    for (int n = 0; n < character && i < mValue.size(); ++n) {
        ++i;
        while (i < mValue.size() && (static_cast<unsigned char>(mValue[i]) & 0xc0) == 0x80)
            ++i;
    }
    return i;
}

void InputField::Awake() {
    // The value may come from the fields unchecked, and a count of -1 must not become the caret.
    if (CountCharacters(mValue) < 0) mValue.clear();
    mCaret = CountCharacters(mValue);
    Changed();
}

void InputField::SetText(std::string text) {
    int count = CountCharacters(text);
    if (count < 0) return;
    if (mCharacterLimit > 0 && count > mCharacterLimit) {
        // ByteOf measures mValue, so the whole text goes in there first to find where to cut.
        mValue = text;
        text = mValue.substr(0, ByteOf(mCharacterLimit));
        count = mCharacterLimit;
    }
    // Setting the text it already has keeps the caret and raises no event, so a listener may set
    // the same value back without a loop.
    if (text == mValue && mCaret <= count) {
        mValue = text;
        return;
    }
    mValue = std::move(text);
    mCaret = count;
    Changed();
    mOnValueChanged.Invoke(mValue);
}

void InputField::Changed() {
    if (Text* text = mText.Get()) text->SetValue(mValue);
    if (Graphic* placeholder = mPlaceholder.Get()) placeholder->Owner().SetActive(mValue.empty());
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    mFocused = true;
    PointerInput::Of(GetScene()).SetFocus(this);
}

void InputField::OnPointerClick(PointerEvent&) { Focus(); }

void InputField::OnTextInput(std::string_view utf8) {
    if (!mFocused || !IsInteractable()) return;
    int adding = CountCharacters(utf8);
    if (adding <= 0) return;
    int have = CountCharacters(mValue);
    std::string piece(utf8);
    if (mCharacterLimit > 0) {
        int room = mCharacterLimit - have;
        if (room <= 0) return;
        // With a limit of 5 and 3 characters present, typing "abcd" adds only "ab". The cut counts
        // whole characters, so none is split.
        if (adding > room) {
            std::size_t cut = 0;
            for (int n = 0; n < room; ++n) {
                ++cut;
                while (cut < piece.size() && (static_cast<unsigned char>(piece[cut]) & 0xc0) == 0x80)
                    ++cut;
            }
            piece.resize(cut);
            adding = room;
        }
    }
    // The insert needs the old caret, so the caret moves past the new text afterwards.
    mValue.insert(ByteOf(mCaret), piece);
    mCaret += adding;
    Changed();
    mOnValueChanged.Invoke(mValue);
}

void InputField::OnKey(InputKey key) {
    if (!mFocused) return;
    int count = CountCharacters(mValue);
    switch (key) {
        case InputKey::Backspace:
            if (mCaret > 0) {
                // Both offsets are taken before erasing. With a one-byte and a two-byte character
                // and the caret at 2, bytes 1 to 3 go.
                std::size_t from = ByteOf(mCaret - 1), to = ByteOf(mCaret);
                mValue.erase(from, to - from);
                --mCaret;
                Changed();
                mOnValueChanged.Invoke(mValue);
            }
            break;
        case InputKey::Delete:
            if (mCaret < count) {
                std::size_t from = ByteOf(mCaret), to = ByteOf(mCaret + 1);
                mValue.erase(from, to - from);
                Changed();
                mOnValueChanged.Invoke(mValue);
            }
            break;
        // The caret stays between 0 and the character count; moving it leaves the text alone, so
        // no event is raised.
        case InputKey::Left: mCaret = std::max(mCaret - 1, 0); break;
        case InputKey::Right: mCaret = std::min(mCaret + 1, count); break;
        case InputKey::Home: mCaret = 0; break;
        case InputKey::End: mCaret = count; break;
        case InputKey::Return:
        // Both keys keep the text as typed. The focus flag and the end-edit event are left to
        // OnFocusLost.
        case InputKey::Escape: PointerInput::Of(GetScene()).SetFocus(nullptr); break;
        case InputKey::Other: break;
    }
}

void InputField::OnFocusLost() {
    if (!mFocused) return;
    // Cleared before the event, so listeners see the field unfocused and a repeated call ends no
    // edit twice.
    mFocused = false;
    mOnEndEdit.Invoke(mValue);
}

}  // namespace sol
