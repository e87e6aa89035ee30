#pragma once
/// A glyph source for tests: every character is a square cell of the font size, lines break
/// at blanks to fit the box, and colour markup is read. Enough to check how widgets place text.
#include "engine/ui/GlyphSource.h"

namespace sol::test {

class FakeGlyphs : public GlyphSource {
public:
    TextLayout Shape(const TextRequest& request) override;
    int calls = 0;
};

}  // namespace sol::test
