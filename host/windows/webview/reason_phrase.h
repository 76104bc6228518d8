// The reason phrase WebView2 wants beside a response's status.
#pragma once

#include <string_view>

namespace morvel::win {

// "OK", "Not Found" and so on for the statuses the page server answers
// with; "" for any other.
std::wstring_view reasonPhrase(int status);

}  // namespace morvel::win
