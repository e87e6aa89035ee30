#include "framework/util/DoubleConvert.h"

#include <cmath>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Text.h"
#include "framework/util/QXString.h"

namespace sol {

std::string DoubleConvert::ToFormat(double value, int curLength, bool isFloor, int cutLength, bool isN0) {
    std::string plain = isN0 ? FormatArg(value).ToString("N0") : FormatArg(value).ToString();
    if (static_cast<int>(Utf8::Utf16Length(plain)) < curLength) return plain;
    // Zero, negatives, NaN and infinities have no exponent to shorten by (and the int cast of
    // the logarithm's NaN or infinity would be undefined), so they stay whole.
    if (!(value > 0) || !std::isfinite(value)) return plain;
    int e = static_cast<int>(std::log10(value));
    if (e < 3) return plain;
    int c = (e / 3) * 3 - cutLength;
    std::string unit;
    if (c < 28) {
        int index = c / 3 - 1;
        if (index < 0 || index >= static_cast<int>(mShowUnit.size()))
            throw IndexError(Format("no unit for 10^{0}: a cut length of {1} goes below the thousands", c, cutLength));
        unit = mShowUnit[static_cast<std::size_t>(index)];
    } else {
        int n = (c - 28) / 3 + 26;
        while (n >= 0) {
            unit.insert(unit.begin(), static_cast<char>('A' + n % 26));
            n = n / 26 - 1;
        }
    }
    double scaled = value / std::pow(10.0, c);
    if (isFloor) scaled = std::floor(scaled);
    return QXString::Format("{0}{1}", FormatArg(scaled).ToString("N0"), unit);
}

}  // namespace sol
