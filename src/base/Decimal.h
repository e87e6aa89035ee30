#pragma once
/// A decimal number of 28 significant digits, for the sums of chances where binary floats
/// would drift.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sol {

class Decimal {
public:
    Decimal();
    Decimal(long long value);
    ~Decimal();
    Decimal(const Decimal& other);
    Decimal& operator=(const Decimal& other);

    /// The number of a plain decimal text ("0.05", "-3", blanks around allowed), or nothing.
    static std::optional<Decimal> Parse(std::string_view text);
    /// The shortest plain decimal text.
    std::string ToString() const;

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    /// Throws ArgumentError for a zero divisor.
    Decimal operator/(const Decimal& o) const;
    bool operator<(const Decimal& o) const;
    bool operator>(const Decimal& o) const { return o < *this; }
    bool operator>=(const Decimal& o) const { return !(*this < o); }
    bool operator==(const Decimal& o) const;

private:
    struct Impl;
    explicit Decimal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace sol
