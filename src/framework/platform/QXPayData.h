#pragma once
/// A product or a purchase result, and the product list that the platform side reports.
/// Members are wire names; prices are display texts shown unchanged. Both are plain values, not
/// table rows: a row id would always be 0 here and never goes on the wire.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/Record.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

struct QXPayData {
    /// The product id as ToPay uses it; the shop matches its rows by it.
    int mPayId = 0;
    QXPayType mPayType = QXPayType{};
    /// Decides which shop list a reported product list fills.
    QXPayType mType = QXPayType{};
    CallBackStatus mStatus = CallBackStatus{};
    std::string mProductId;
    std::string mPrice;
    std::int64_t mPurchaseTime = 0;
    /// Millionths of the currency unit.
    std::int64_t mPriceAmountMicros = 0;
    std::string mPriceCurrencyCode;
    int mQuantity = 0;
    std::string mOrderId;

    static constexpr auto Fields() {
        return std::tuple{Field{"mPayId", &QXPayData::mPayId},
                          Field{"mPayType", &QXPayData::mPayType},
                          Field{"mType", &QXPayData::mType},
                          Field{"mStatus", &QXPayData::mStatus},
                          Field{"mProductId", &QXPayData::mProductId},
                          Field{"mPrice", &QXPayData::mPrice},
                          Field{"mPurchaseTime", &QXPayData::mPurchaseTime},
                          Field{"mPriceAmountMicros", &QXPayData::mPriceAmountMicros},
                          Field{"mPriceCurrencyCode", &QXPayData::mPriceCurrencyCode},
                          Field{"mQuantity", &QXPayData::mQuantity},
                          Field{"mOrderId", &QXPayData::mOrderId}};
    }
};

struct QXPayList {
    /// Empty until read, also when the platform side leaves it out: its one reader treats a
    /// missing list and an empty one alike. Entries may be null on the wire; they are passed over.
    std::vector<std::optional<QXPayData>> mValue;
    int mType = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"mValue", &QXPayList::mValue}, Field{"mType", &QXPayList::mType}};
    }
};

}  // namespace sol
