// The page's find script (find.js) as WebView2 runs it: ExecuteScript takes
// a script, not a function, so the script's body is called with its two
// arguments, and its answer comes back as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::win {

// The script that runs find.js with `action` ("search", "step", "status",
// "finish") and `text`.
std::wstring findScript(std::string_view action, std::string_view text);

// find.js's answer ({"current":n,"total":n,"counting":bool} as text) from
// ExecuteScript's result; nullopt when the result is no text.
std::optional<std::string> findAnswer(std::string_view resultJson);

}  // namespace morvel::win
