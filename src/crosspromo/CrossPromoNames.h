#pragma once
// Texts from the cross-promotion server (app titles) that become parts of
// analytics event names. The product-analytics service splits a name at ':' and
// takes letters, digits, space and -_.()!? only, so a title is cleaned first:
// every blank becomes '_' (as the views' names always had it) and every other
// character outside that set becomes '_' too; the result holds at most 40
// characters and is never empty ("_" for an empty title).
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

std::string CrossPromoEventPart(std::string_view title);

}  // namespace BrevikSDKSlim
