/*
 * Wraps a Boost decimal number behind a pointer, so that Boost stays out of the header. Each
 * object owns its own Impl: copying duplicates the number, and arithmetic returns a new object and
 * leaves both operands alone. No move operations are declared, so a moved Decimal is copied and
 * mImpl is not left null, which lets the operators dereference it unchecked.
 */
#include "base/Decimal.h"

#include <algorithm>
#include <boost/multiprecision/cpp_dec_float.hpp>

#include "base/Error.h"
#include "base/Text.h"

namespace sol {

using Number = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<28>>;

struct Decimal::Impl {
    Number value;
};

Decimal::Decimal() : mImpl(std::make_unique<Impl>()) {}
Decimal::Decimal(long long value) : mImpl(std::make_unique<Impl>(Impl{Number(value)})) {}
Decimal::Decimal(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
Decimal::~Decimal() = default;
Decimal::Decimal(const Decimal& other) : mImpl(std::make_unique<Impl>(*other.mImpl)) {}
Decimal& Decimal::operator=(const Decimal& other) {
    *mImpl = *other.mImpl;
    return *this;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // Blanks around the number are allowed, as in every number text the game reads.
    std::string plain(Utf8::Trim(text));
    bool digit = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        char c = plain[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!((c == '-' || c == '+') && i == 0) && c != '.')
            return std::nullopt;
    }
    // At least one digit is required, so "", "-" and "." are refused here, while ".5" and "5."
    // pass.
    if (!digit || std::count(plain.begin(), plain.end(), '.') > 1) return std::nullopt;
    return Decimal(std::make_unique<Impl>(Impl{Number(plain)}));
}

std::string Decimal::ToString() const {
    // The fixed form writes 28 places after the point, so 0.05 arrives with a long tail of zeros
    // that is cut back to "0.05".
    std::string text = mImpl->value.str(28, std::ios_base::fixed);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A tiny negative value whose 28 places are all zero is trimmed down to "-0".
    return text == "-0" ? "0" : text;
}

Decimal Decimal::operator+(const Decimal& o) const {
    return Decimal(std::make_unique<Impl>(Impl{Number(mImpl->value + o.mImpl->value)}));
}
Decimal Decimal::operator-(const Decimal& o) const {
    return Decimal(std::make_unique<Impl>(Impl{Number(mImpl->value - o.mImpl->value)}));
}
Decimal Decimal::operator*(const Decimal& o) const {
    return Decimal(std::make_unique<Impl>(Impl{Number(mImpl->value * o.mImpl->value)}));
}
Decimal Decimal::operator/(const Decimal& o) const {
    if (o.mImpl->value == 0) throw ArgumentError("Attempted to divide by zero.");
    return Decimal(std::make_unique<Impl>(Impl{Number(mImpl->value / o.mImpl->value)}));
}
bool Decimal::operator<(const Decimal& o) const { return mImpl->value < o.mImpl->value; }
bool Decimal::operator==(const Decimal& o) const { return mImpl->value == o.mImpl->value; }

}  // namespace sol
