#include "framework/widgets/CustomEventHandler.h"

#include "framework/util/QXString.h"

namespace sol {

std::string WrapColorUtility::WrapColor(const std::string& str, const std::string& color) {
    return QXString::Format("<color=#{0}>{1}</color>", color, str);
}

}  // namespace sol
